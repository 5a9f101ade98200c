#pragma once

#include "chat_kit/chat_items.h"
#include "chat_kit/chat_view_handlers.h"
#include "ui_kit/controls/lists/measured_list_view.h"

#include <QElapsedTimer>
#include <QHash>
#include <QTimer>

class QVariantAnimation;

namespace kelvara::chat_kit {

class ChatItemDelegate;
class ChatItemModel;
class ChatScope;

// The conversation's scrolling list, oldest at the top: painted rows that grow in and shrink
// out, an index map of its own for scrolling to a message or the unread banner, the
// jump-down state, taps, presses and the swipe to reply.
class ChatMessageList final : public ui::MeasuredListView {
    Q_OBJECT
public:
    static constexpr int kScrollMs = 250;
    static constexpr int kFollowDelayMs = 100;
    static constexpr int kJumpDownDistance = 120;
    static constexpr int kSwipeMs = 100;

    enum class Align { begin, end };

    ChatMessageList(const ChatScope *scope, ChatViewHandlers handlers, QWidget *parent = nullptr);

    void setItems(const QList<ChatItem> &items) { replaceItemsFrom(0, items); }
    // Items before `first` stay as they are; `tail` replaces the rest.
    void replaceItemsFrom(qsizetype first, const QList<ChatItem> &tail);
    [[nodiscard]] const QList<ChatItem> &items() const;
    // -1 when the key (a message id, or the banner's) is not shown.
    [[nodiscard]] int itemIndexOf(const QString &key) const { return m_indexByKey.value(key, -1); }
    void setSelectionActive(bool active) { m_selectionActive = active; }
    void setSelectedIds(const QStringList &ids);

    // Animates the item into view over 250 ms, aligned as asked; a running scroll goes on
    // to the new target.
    void scrollToItemIndex(int itemIndex, Align align);
    void jumpToEnd();
    // Lays every row out again (a new theme or user).
    void relayout();
    [[nodiscard]] bool jumpDownShown() const { return m_jumpDownShown; }
    [[nodiscard]] bool scrolling() const;
    [[nodiscard]] ChatItemModel *itemModel() const { return m_model; }
    [[nodiscard]] ChatItemDelegate *itemDelegate() const { return m_delegate; }
    // The row of a message in viewport coordinates; empty when not shown.
    [[nodiscard]] QRect messageRect(const QString &messageId) const;
    [[nodiscard]] QRect bubbleRect(const QString &messageId) const;
    // A system message's answer button, in viewport coordinates.
    [[nodiscard]] QRect actionRect(const QString &messageId, int action) const;

Q_SIGNALS:
    void jumpDownShownChanged(bool shown);
    void imageTapped(const models::ChatMessage &message);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent *event) override;

private:
    struct Hit {
        int row = -1;
        const MessageItem *entry = nullptr;
        QPoint local; // in the row's coordinates
    };
    // The message row under a point; with `onBubble` only where its bubble is.
    [[nodiscard]] Hit hitAt(QPoint viewportPoint, bool onBubble = true) const;
    [[nodiscard]] bool isMine(const models::ChatMessage &message) const;
    void followInserted(const QString &messageId);
    void updateJumpDown();
    void queueVisibilityReport();
    void reportVisibility();
    void startSwipe(const models::ChatMessage &message);

    const ChatScope *m_scope;
    ChatViewHandlers m_handlers;
    ChatItemModel *m_model;
    ChatItemDelegate *m_delegate;
    QVariantAnimation *m_scroll;
    QVariantAnimation *m_swipe;
    QHash<QString, int> m_indexByKey;
    QHash<QString, bool> m_visible;
    bool m_jumpDownShown = false;
    bool m_selectionActive = false;
    bool m_firstFrameDone = false;
    bool m_reportQueued = false;
    // The pointer's press: where, when, and whether it became a drag or a long press.
    QPoint m_pressAt;
    QElapsedTimer m_pressClock;
    QPoint m_lastMoveAt;
    qint64 m_lastMoveMs = 0;
    qreal m_velocityX = 0;
    bool m_dragging = false;
    bool m_longPressed = false;
    QTimer m_longPress;
    QString m_swipeId;
    models::ChatMessage m_swiped;
};

} // namespace kelvara::chat_kit
