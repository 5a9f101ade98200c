#pragma once

#include "chat_kit/chat_view.h"
#include "models/chat/chat_kit_partial_text.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace kelvara::chat_kit {

class ChatInput;
class JumpDownButton;

// The conversation area both kit-based chats share: the kit's view with the composer under it
// (reply preview, attachments, input), the selection bar with copy and delete, the jump-down
// button with the unread count, and the answer buttons of a "confirmHelp" system message. It
// keeps no conversation of its own: every action goes back through the callbacks.
class ChatConversationPane final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kNearOldestDistance = 200;

    struct Callbacks {
        std::function<void(const models::ChatMessage &, bool mine)> onBubbleTap{};
        std::function<void()> onClearSelection{};
        std::function<void(const models::ChatMessage &, QPoint global, bool mine)>
            onBubbleLongPress{};
        std::function<void(const models::ChatMessage &, QPoint global, bool mine)>
            onBubbleSecondaryTap{};
        std::function<void(const models::ChatMessage &, bool visible, bool mine)> onRowVisible{};
        std::function<void(const QStringList &)> onDeleteMessages{};
        // The selection's messages to put on the clipboard (the screen tells the copy).
        std::function<void(const QList<models::ChatMessage> &)> onCopyMessages{};
        std::function<void(const models::PartialText &)> onSend{};
        std::function<void()> onAttach{};
        // Empty in the room chat: the answer buttons then do nothing.
        std::function<void(bool solved)> onAnswerConfirmHelp{};
        std::function<void(const models::ChatMessage &)> onSwipeReply{};
        std::function<void(std::optional<models::ChatMessage>)> setRepliedMessage{};
        std::function<void(int index)> onRemoveAttachment{};
        std::function<void(const QUrl &)> openLink{};
        // The list came within 200 px of its oldest message.
        std::function<void()> onNearOldest{};
    };

    struct Settings {
        models::ChatUser user;
        std::optional<QString> lastSeenMessageId{};
        // The two answers of a "confirmHelp" message: solved, not solved.
        QStringList confirmHelpAnswers{};
        std::function<ChatPicture(const models::ChatMessage &)> pictureOf{};
        ChatViewTheme theme = defaultChatViewTheme();
        bool imagesAsCards = false;
    };

    struct Content {
        QList<models::ChatMessage> messages{}; // newest first
        QStringList selectedMessageIds{};
        QList<models::ChatMessage> selectedMessages{};
        QStringList attachments{}; // local files
        std::optional<models::ChatMessage> repliedMessage{};
        // Off while the screen's rules refuse a send (too many attachments).
        bool sendEnabled = true;
    };

    ChatConversationPane(Settings settings, Callbacks callbacks, QWidget *parent = nullptr);

    void setContent(const Content &content);
    // Replaces the composer (the support chat's rating, its rejection); null brings it back.
    void setCustomBottomArea(QWidget *area);

    [[nodiscard]] ChatView *view() const { return m_view; }
    [[nodiscard]] ChatInput *input() const { return m_input; }
    [[nodiscard]] JumpDownButton *jumpDownButton() const { return m_jumpDown; }
    [[nodiscard]] QWidget *selectionBar() const { return m_selectionBar; }
    void focusInput();
    // Animates the list to a message, aligned to the end of the view; unknown ids do nothing.
    void scrollToMessage(const QString &messageId);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *makeComposer();
    QWidget *makeSelectionBar();
    void renderComposer();
    void renderSelection();

    Settings m_settings;
    Callbacks m_callbacks;
    Content m_content;
    ChatView *m_view;
    QWidget *m_composer;
    ChatInput *m_input = nullptr;
    QWidget *m_reply = nullptr;
    QLabel *m_replyAuthor = nullptr;
    QLabel *m_replyText = nullptr;
    QWidget *m_attachmentStrip = nullptr;
    QVBoxLayout *m_attachmentRows = nullptr;
    QWidget *m_selectionBar;
    QLabel *m_selectionCount = nullptr;
    JumpDownButton *m_jumpDown;
    QPointer<QWidget> m_customBottom;
};

} // namespace kelvara::chat_kit
