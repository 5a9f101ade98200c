#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace kelvara::platform {
class UrlLauncher;
}

namespace kelvara::meetings {

// One audience's way to pass a meeting on: its title, the meeting code with a copy, "Copy
// link" and the Telegram and WhatsApp buttons, which hand the audience's link to the messenger.
class MeetingSharePanel final : public QWidget {
    Q_OBJECT
public:
    struct Services {
        std::shared_ptr<platform::UrlLauncher> launcher;
        // Copies the audience's link and says so.
        std::function<void(QWidget *context)> copyLink;
        // Puts the text on the clipboard and shows the notice.
        std::function<void(QWidget *context, const QString &text, const QString &notice)>
            copyWithNotice;
    };

    // link: the link of the audience (participants or viewers).
    MeetingSharePanel(const QString &title, QString roomId, QString link, Services services,
                      QWidget *parent = nullptr);

private:
    void copyCode();

    QString m_roomId;
    QString m_link;
    Services m_services;
};

} // namespace kelvara::meetings
