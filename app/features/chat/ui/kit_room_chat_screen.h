#pragma once

#include "features/chat/domain/kit_chat_rules.h"
#include "models/chat/chat_bloc_values.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QMenu;
class QStackedLayout;

namespace kelvara::platform {
class Clipboard;
class FilePicker;
} // namespace kelvara::platform

namespace kelvara::chat_kit {
class ChatConversationPane;
}

namespace kelvara::chat {

class ChatBloc;

// The compact layouts' room chat over ChatBloc and the kit's pane: the header with the
// selection's count, copy and close, the conversation once connected (an empty body before),
// the message menu, deletion after the question, one picked image, and the reply. Where it is
// a page of its own, the header also leads back.
class KitRoomChatScreen final : public QWidget {
    Q_OBJECT
public:
    struct Services {
        std::shared_ptr<ChatBloc> bloc; // required
        // Read when the chat opens, and again at each menu and toggle; none: no rights.
        std::function<KitChatRights()> rights{};
        // None: copying does nothing.
        platform::Clipboard *clipboard = nullptr;
        // None: the attachment button does nothing. It lives longer than the screen.
        platform::FilePicker *filePicker = nullptr;
        // Leaves the chat, from the header while nothing is selected; none: no back button.
        std::function<void()> back{};
    };

    explicit KitRoomChatScreen(Services services, QWidget *parent = nullptr);
    ~KitRoomChatScreen() override;

    // Null until the chat is connected.
    [[nodiscard]] chat_kit::ChatConversationPane *pane() const { return m_pane; }
    [[nodiscard]] const QStringList &attachments() const { return m_attachments; }
    [[nodiscard]] const std::optional<models::ChatMessage> &repliedMessage() const
    {
        return m_reply;
    }
    // The picked image: the only attachment (also for tests).
    void setAttachment(const QString &path);
    void setRepliedMessage(std::optional<models::ChatMessage> message);
    // The message menu at global; the menu is returned for tests.
    QMenu *openMenu(const models::ChatMessage &message, QPoint global);

private:
    void render(const models::ChatBlocState &state);
    void renderHeader();
    void renderPane();
    void makePane();
    void toggle(const models::ChatMessage &message, bool countAsOwn);
    void confirmDeletion(const QStringList &ids);
    void copy(const QList<models::ChatMessage> &messages);
    void pickImage();
    [[nodiscard]] QList<models::ChatMessage> selectedMessages() const;
    [[nodiscard]] KitChatRights rights() const;

    Services m_services;
    models::ChatBlocState m_state;
    KitChatRights m_openedWith;
    QStringList m_attachments;
    std::optional<models::ChatMessage> m_reply;
    QLabel *m_title;
    QWidget *m_back = nullptr;
    QWidget *m_clearSelection;
    QWidget *m_copySelection;
    QStackedLayout *m_body;
    chat_kit::ChatConversationPane *m_pane = nullptr;
};

} // namespace kelvara::chat
