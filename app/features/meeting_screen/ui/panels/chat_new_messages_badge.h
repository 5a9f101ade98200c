#pragma once

#include <QString>
#include <QWidget>

namespace kelvara::ui {
class LabelBadge;
}

namespace kelvara::room {

// Around the bar's "Meeting chat" button: the chat's unread text in a badge, shown while there
// is one and the chat panel is not open.
class ChatNewMessagesBadge final : public QWidget {
    Q_OBJECT
public:
    explicit ChatNewMessagesBadge(QWidget *chatButton, QWidget *parent = nullptr);

    void showUnread(const QString &unreadText, bool chatOpen);
    [[nodiscard]] bool badgeShown() const;
    [[nodiscard]] QString text() const;

private:
    ui::LabelBadge *m_badge;
};

} // namespace kelvara::room
