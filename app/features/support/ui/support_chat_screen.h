#pragma once

#include "chat_kit/chat_pictures.h"
#include "models/support/support_chat_values.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace kelvara::platform {
class Clipboard;
class FilePicker;
class UrlLauncher;
} // namespace kelvara::platform

namespace kelvara::ui {
class LoadingSpinner;
class UserAvatar;
} // namespace kelvara::ui

namespace kelvara::chat_kit {
class ChatConversationPane;
}

namespace kelvara::support {

class SupportChatComposer;
class SupportRatingBlock;

// The conversation with the support service over the kit's pane: the agent's header, the
// notices woven into the list, the answers to "is it solved", the rating at the end of a
// case, the rejection, older pages and the loading indicator. It reads the holder's state
// and only adds events.
class SupportChatScreen final : public QWidget {
    Q_OBJECT
public:
    struct Services {
        // The support holder: its state now and on every change, for as long as the receiver
        // lives; and its events. Both required.
        std::function<void(QObject *, std::function<void(const models::SupportChatState &)>)> watch;
        std::function<void(models::SupportChatEvent)> add;
        // None: copying does nothing.
        platform::Clipboard *clipboard = nullptr;
        // None: links do not open. The launcher lives longer than the screen.
        platform::UrlLauncher *urlLauncher = nullptr;
        // None: the attachment button does nothing.
        platform::FilePicker *filePicker = nullptr;
        // The holder's wait after the thanks, which closes the case even when the screen is
        // gone by then; none: the screen waits 3 s itself.
        std::function<void(int stars)> rateAfterThanks{};
        // The bytes of a message's picture; none: image cards keep their placeholder.
        chat_kit::ChatPictures::Fetch fetchPicture{};
    };

    explicit SupportChatScreen(Services services, QWidget *parent = nullptr);
    ~SupportChatScreen() override;

    [[nodiscard]] chat_kit::ChatConversationPane *pane() const { return m_pane; }
    // Null without a picture fetch.
    [[nodiscard]] chat_kit::ChatPictures *pictures() const { return m_pictures; }
    // The attachments, the reply and the rating, with their rules.
    [[nodiscard]] SupportChatComposer &composer() const { return *m_composer; }
    // Files chosen for the next message (the picker's result, also for tests).
    void addAttachments(const QStringList &paths);
    void setRepliedMessage(std::optional<models::ChatMessage> message);

private:
    void render(const models::SupportChatState &state);
    void renderHeader();
    void renderBottom();
    void renderPane();
    void copy(const QList<models::ChatMessage> &messages);
    void openMenu(const models::ChatMessage &message, QPoint global, bool mine);
    void openLink(const QUrl &url);
    [[nodiscard]] QList<models::ChatMessage> selectedMessages() const;

    Services m_services;
    models::SupportChatState m_state;
    bool m_seen = false; // the first state has arrived
    SupportChatComposer *m_composer;
    QWidget *m_header;
    QLabel *m_title;
    QLabel *m_subtitle;
    ui::UserAvatar *m_avatar;
    QWidget *m_selectionClose;
    QWidget *m_selectionCopy;
    chat_kit::ChatConversationPane *m_pane = nullptr;
    QPointer<SupportRatingBlock> m_rating;
    QPointer<QWidget> m_rejected;
    ui::LoadingSpinner *m_loading;
    chat_kit::ChatPictures *m_pictures = nullptr;
};

} // namespace kelvara::support
