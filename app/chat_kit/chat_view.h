#pragma once

#include "chat_kit/chat_items.h"
#include "chat_kit/chat_items_build.h"
#include "chat_kit/chat_picture.h"
#include "chat_kit/chat_texts.h"
#include "chat_kit/chat_view_handlers.h"
#include "chat_kit/chat_view_theme.h"
#include "chat_kit/message_row_layout.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QStackedLayout;
class QVBoxLayout;

namespace kelvara::chat_kit {

class ChatMessageList;
class ChatScope;

// The top of a conversation: publishes its theme, texts (the window's language) and user to
// the kit's views below it, turns the messages into list items, shows the no-messages text
// or the list over the screen's bottom area, keeps the jump-down button over the list while
// it is scrolled away from its end, opens the gallery on a tapped image, and scrolls once to
// the unread banner, 150 ms after its first frame.
class ChatView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBannerScrollDelayMs = 150;
    static constexpr int kJumpDownInset = 24;

    struct Config {
        models::ChatUser user;
        ChatViewTheme theme = defaultChatViewTheme();
        // The banner goes after it; the view scrolls to the banner once when it is set.
        std::optional<QString> lastSeenMessageId{};
        ChatViewHandlers handlers{};
        // A picture for an image message (neither picture nor failure while it loads).
        std::function<ChatPicture(const models::ChatMessage &)> pictureOf{};
        // How each system message shows (a plain card when left empty).
        std::function<SystemMessageLook(const models::ChatMessage &)> systemLookOf{};
        // Image messages as cards (a small picture and the name), as the support chat shows.
        bool imagesAsCards = false;
    };

    explicit ChatView(Config config, QWidget *parent = nullptr);
    ~ChatView() override;

    // Newest first. An empty list shows the no-messages text and keeps the old items. A list
    // grown from the last one at its front costs its new messages.
    void setMessages(const values::SharedList<models::ChatMessage> &messages);
    void setUser(const models::ChatUser &user);
    void setTheme(const ChatViewTheme &theme);
    void setSelection(bool active, const QStringList &selectedIds);
    // The screen's composer or selection bar, under the list; the view takes it.
    void setBottomArea(QWidget *area);
    // Shown over the list's bottom-right corner while it is scrolled away from its end.
    void setJumpDownButton(QWidget *button);
    // Pictures arrived: the list draws them.
    void redrawPictures();

    [[nodiscard]] ChatMessageList *list() const { return m_list; }
    [[nodiscard]] const values::SharedList<models::ChatMessage> &messages() const
    {
        return m_messages;
    }
    [[nodiscard]] const QList<GalleryEntry> &gallery() const { return m_build.gallery(); }
    [[nodiscard]] bool showsNoMessages() const;
    [[nodiscard]] QWidget *galleryView() const { return m_galleryView; }
    [[nodiscard]] bool bannerScrollDone() const { return m_bannerScrollDone; }
    void openGallery(const models::ChatMessage &tapped);
    void closeGallery();

Q_SIGNALS:
    void bannerScrolled();
    void galleryVisibleChanged(bool visible);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void scheduleBannerScroll();
    void placeOverlays();

    Config m_config;
    ChatScope *m_scope;
    values::SharedList<models::ChatMessage> m_messages;
    ChatItemsBuild m_build;
    QVBoxLayout *m_column;
    QStackedLayout *m_stack;
    QLabel *m_noMessages;
    ChatMessageList *m_list;
    QPointer<QWidget> m_bottomArea;
    QPointer<QWidget> m_jumpDown;
    QPointer<QWidget> m_galleryView;
    bool m_bannerScrollDone = false;
};

} // namespace kelvara::chat_kit
