/*
 * Shows the chat as one scrolling list and turns mouse input on it into calls of the chat's
 * handlers. New items go to the model, whose animated rows are measured again as they grow or
 * shrink, and an inserted message may pull the view after it. Press, move and release share the
 * press state, from which the release or the long-press timer tells tap, swipe and long press
 * apart. Scrolling, resizing and new items queue a report of which messages are on screen. Until
 * the first paint nothing is animated or followed; then the list jumps to its end.
 */
#include "chat_kit/chat_message_list.h"

#include "chat_kit/chat_item_delegate.h"
#include "chat_kit/chat_item_model.h"
#include "chat_kit/chat_scope.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVariantAnimation>

#include <cmath>
#include <optional>

namespace kelvara::chat_kit {
namespace {

constexpr int kLongPressMs = 500;
constexpr int kDragStart = 12;
constexpr qreal kSwipeShare = 0.3;

} // namespace

ChatMessageList::ChatMessageList(const ChatScope *scope, ChatViewHandlers handlers, QWidget *parent)
    : ui::MeasuredListView(parent)
    , m_scope(scope)
    , m_handlers(std::move(handlers))
    , m_model(new ChatItemModel(this))
    , m_delegate(new ChatItemDelegate(m_model, scope, this))
    , m_scroll(new QVariantAnimation(this))
    , m_swipe(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("chatKitMessageList"));
    setModel(m_model);
    setRowDelegate(m_delegate);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    setViewportMargins(0, 4, 0, 20);
    verticalScrollBar()->setSingleStep(24);
    viewport()->setAutoFillBackground(false);

    m_scroll->setDuration(kScrollMs);
    m_scroll->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_scroll, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { verticalScrollBar()->setValue(value.toInt()); });
    // The range can change without any scrolling, for example when rows grow, and the distance to
    // the end changes with it.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { updateJumpDown(); });
    connect(m_model, &ChatItemModel::presenceChanged, this,
            [this](int first, int last) { remeasureRows(first, last); });

    m_longPress.setSingleShot(true);
    m_longPress.setInterval(kLongPressMs);
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        // Looked up when the timer fires, not at the press, because rows may have moved in
        // between.
        const Hit hit = hitAt(m_pressAt);
        if (!hit.entry || m_dragging)
            return;
        // Makes mouseReleaseEvent() ignore the coming release, so a long press is not a tap as
        // well, even when no handler is set.
        m_longPressed = true;
        if (m_handlers.onBubbleLongPress)
            m_handlers.onBubbleLongPress(hit.entry->message, viewport()->mapToGlobal(m_pressAt),
                                         isMine(hit.entry->message));
    });

    // The swipe runs forwards to 30 % of the row's width, replies, then runs back.
    m_swipe->setDuration(kSwipeMs);
    m_swipe->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_swipe, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        // The value runs from 0 to 1, so a viewport 400 wide slides the row by up to 120 pixels.
        m_delegate->setSlide(m_swipeId, int(value.toReal() * viewport()->width() * kSwipeShare));
        viewport()->update();
    });
    // Arrives twice for one swipe: the first time turns the animation round, the second clears the
    // slide. The direction is left at Backward, which is why startSwipe() sets it again.
    connect(m_swipe, &QVariantAnimation::finished, this, [this] {
        if (m_swipe->direction() == QAbstractAnimation::Forward) {
            if (m_handlers.replyTarget)
                m_handlers.replyTarget(m_swiped);
            m_swipe->setDirection(QAbstractAnimation::Backward);
            m_swipe->start();
            return;
        }
        m_delegate->setSlide({}, 0);
        m_swipeId.clear();
        viewport()->update();
    });
}

const QList<ChatItem> &ChatMessageList::items() const
{
    return m_model->items();
}

// `first` has to lie within the current items, as the map stores first + i for each new key. Old
// keys are struck before the model changes, because `old` refers to the model's own list. Headers
// and gaps have no key and cannot be looked up.
void ChatMessageList::replaceItemsFrom(qsizetype first, const QList<ChatItem> &tail)
{
    // The index map changes only from `first` on.
    const auto keyOf = [](const ChatItem &item) -> std::optional<QString> {
        if (std::holds_alternative<BannerItem>(item))
            return kUnreadBannerKey;
        if (const auto *entry = std::get_if<MessageItem>(&item))
            return entry->message.id;
        return std::nullopt;
    };
    const auto &old = m_model->items();
    for (qsizetype i = first; i < old.size(); ++i) {
        const auto key = keyOf(old[i]);
        // An entry that points above `first` belongs to an item that stays, so it is left alone.
        if (const auto found = key ? m_indexByKey.constFind(*key) : m_indexByKey.cend();
            found != m_indexByKey.cend() && *found >= first)
            m_indexByKey.erase(found);
    }
    const auto inserted = m_model->replaceFrom(first, tail, m_firstFrameDone);
    for (qsizetype i = 0; i < tail.size(); ++i)
        if (const auto key = keyOf(tail[i]))
            m_indexByKey.insert(*key, int(first + i));
    const auto &items = m_model->items();
    for (const auto index : inserted) {
        const auto *entry = std::get_if<MessageItem>(&items[index]);
        // The user's own message is followed from anywhere in the list, another's only while the
        // view is near the end.
        if (entry && (isMine(entry->message) || !m_jumpDownShown) && m_firstFrameDone)
            followInserted(entry->message.id);
    }
    queueVisibilityReport();
}

void ChatMessageList::setSelectedIds(const QStringList &ids)
{
    m_delegate->setSelectedIds(ids);
    viewport()->update();
}

// Keeps the id instead of the index, since the items can change during the delay. If the message
// is gone by then, the view goes to the end.
void ChatMessageList::followInserted(const QString &messageId)
{
    QTimer::singleShot(kFollowDelayMs, this, [this, messageId] {
        const int index = itemIndexOf(messageId);
        if (index >= 0)
            scrollToItemIndex(index, Align::end);
        else
            jumpToEnd();
    });
}

void ChatMessageList::scrollToItemIndex(int itemIndex, Align align)
{
    const int row = m_model->rowOfItem(itemIndex);
    if (row < 0)
        return;
    // The offsets read below are current only once a pending layout has run.
    executeDelayedItemsLayout();
    const auto &offsets = rowOffsets();
    if (row >= offsets.count())
        return;
    // Moving rows above count at their end height: the target is where the row will be.
    qint64 top = offsets.top(row);
    // A new row above that is now 20 high and will be 80 moves the target down by 60; a leaving
    // row still 30 high moves it up by 30.
    for (const int moving : m_model->movingRows()) {
        if (moving >= row)
            break;
        const int end =
            m_model->leavingAtRow(moving) ? 0 : m_delegate->itemHeight(m_model->itemAtRow(moving));
        top += end - offsets.height(moving);
    }
    const int height = m_delegate->itemHeight(m_model->itemAtRow(row));
    // Align::end puts the row's lower edge at the bottom of the viewport: a row at 1000, 80 high,
    // in a viewport of 600 gives 480.
    const int target = int(align == Align::begin ? top : top + height - viewport()->height());
    auto *bar = verticalScrollBar();
    m_scroll->stop();
    m_scroll->setStartValue(bar->value());
    m_scroll->setEndValue(std::max(0, target));
    // A target past the range lands at the end: the bar clamps what it is given.
    m_scroll->start();
}

// A running scroll has to stop first, or its next step would overwrite the position set here. The
// pending layout runs before the maximum is read, so that rows just added count.
void ChatMessageList::jumpToEnd()
{
    m_scroll->stop();
    executeDelayedItemsLayout();
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

// For changes that alter how messages are laid out while the items stay the same: the cached
// layouts would otherwise be used again.
void ChatMessageList::relayout()
{
    m_delegate->forgetAll();
    scheduleDelayedItemsLayout();
    viewport()->update();
}

// True only for the animated scroll, not while the user moves the list.
bool ChatMessageList::scrolling() const
{
    return m_scroll->state() == QAbstractAnimation::Running;
}

// In viewport coordinates; null when the message has no row.
QRect ChatMessageList::messageRect(const QString &messageId) const
{
    const int index = itemIndexOf(messageId);
    const int row = m_model->rowOfItem(index);
    return row < 0 ? QRect() : visualRect(m_model->index(row));
}

// The layout's rectangles are relative to the row's top left corner, so they are shifted to where
// the row is now.
QRect ChatMessageList::bubbleRect(const QString &messageId) const
{
    const QRect row = messageRect(messageId);
    const int index = itemIndexOf(messageId);
    if (row.isNull() || index < 0)
        return {};
    const auto *entry = std::get_if<MessageItem>(&items()[index]);
    return entry ? m_delegate->messageLayout(*entry).bubble.translated(row.topLeft()) : QRect();
}

bool ChatMessageList::isMine(const models::ChatMessage &message) const
{
    return message.author.id == m_scope->user().id;
}

// An action the layout does not have gives an empty rectangle.
QRect ChatMessageList::actionRect(const QString &messageId, int action) const
{
    const QRect row = messageRect(messageId);
    const int index = itemIndexOf(messageId);
    if (row.isNull() || index < 0)
        return {};
    const auto *entry = std::get_if<MessageItem>(&items()[index]);
    if (!entry)
        return {};
    return m_delegate->messageLayout(*entry).actions.value(action).translated(row.topLeft());
}

// Rows that are shrinking away take no hits. The entry points into the model's rows and holds only
// until they change, so use it before anything that replaces items. With `onBubble` false, the
// whole row counts as well as the bubble.
ChatMessageList::Hit ChatMessageList::hitAt(QPoint viewportPoint, bool onBubble) const
{
    const QModelIndex index = indexAt(viewportPoint);
    if (!index.isValid() || m_model->leavingAtRow(index.row()))
        return {};
    const auto *entry = std::get_if<MessageItem>(&m_model->itemAtRow(index.row()));
    if (!entry)
        return {};
    const QPoint local = viewportPoint - visualRect(index).topLeft();
    if (onBubble && !m_delegate->messageLayout(*entry).bubble.contains(local))
        return {};
    return {index.row(), entry, local};
}

void ChatMessageList::mousePressEvent(QMouseEvent *event)
{
    m_pressAt = event->position().toPoint();
    m_lastMoveAt = m_pressAt;
    m_pressClock.start();
    m_lastMoveMs = 0;
    m_velocityX = 0;
    m_dragging = false;
    m_longPressed = false;
    // Only the left button can become a long press; the state above is reset for any button.
    if (event->button() == Qt::LeftButton)
        m_longPress.start();
    event->accept();
}

void ChatMessageList::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const qint64 now = m_pressClock.elapsed();
    // Speed in pixels per millisecond since the last move, negative towards the left. Two moves in
    // the same millisecond keep the earlier speed, which avoids dividing by zero.
    if (now > m_lastMoveMs)
        m_velocityX = qreal(at.x() - m_lastMoveAt.x()) / qreal(now - m_lastMoveMs);
    m_lastMoveAt = at;
    m_lastMoveMs = now;
    // Only sideways distance counts, and a drag lasts until the next press, even if the pointer
    // comes back.
    if (!m_dragging && (event->buttons() & Qt::LeftButton) &&
        std::abs(at.x() - m_pressAt.x()) > kDragStart) {
        m_dragging = true;
        m_longPress.stop();
    }
    event->accept();
}

// Decides in a fixed order: long press, system action, swipe, tap beside a bubble, then the parts
// of the bubble and the bubble itself. Hits are tested where the button went down, not where it
// was released.
void ChatMessageList::mouseReleaseEvent(QMouseEvent *event)
{
    m_longPress.stop();
    if (event->button() != Qt::LeftButton || m_longPressed)
        return;
    if (!m_dragging) {
        // Actions are looked for in the whole row, because they need not lie inside the bubble.
        const Hit row = hitAt(m_pressAt, false);
        const int action =
            row.entry ? m_delegate->messageLayout(*row.entry).actionAt(row.local) : -1;
        if (action >= 0) {
            if (m_handlers.onSystemAction)
                m_handlers.onSystemAction(row.entry->message, action);
            return;
        }
    }
    const Hit hit = hitAt(m_pressAt);
    if (m_dragging) {
        // A swipe that ends moving right does nothing; left, or no sideways speed, replies.
        if (hit.entry && !m_selectionActive && m_velocityX <= 0)
            startSwipe(hit.entry->message);
        return;
    }
    if (!hit.entry) {
        // The list takes no focus itself, so a tap beside the bubbles has to clear it from
        // whichever widget in the window holds it.
        if (auto *focused = window()->focusWidget())
            focused->clearFocus();
        if (m_handlers.onListTap)
            m_handlers.onListTap();
        return;
    }
    // While messages are selected the bubble's content takes no taps: the tap selects.
    if (!m_selectionActive) {
        const auto &layout = m_delegate->messageLayout(*hit.entry);
        // Without an openLink handler a link is treated like the rest of the bubble. A tap on the
        // reply area ends there even when it has no handler.
        if (const auto link = layout.linkAt(hit.local); link && m_handlers.openLink) {
            m_handlers.openLink(*link);
            return;
        }
        if (layout.reply.contains(hit.local)) {
            if (m_handlers.onReplyTap)
                m_handlers.onReplyTap(hit.entry->message);
            return;
        }
        if (layout.image.contains(hit.local)) {
            Q_EMIT imageTapped(hit.entry->message);
            return;
        }
    }
    if (m_handlers.onBubbleTap)
        m_handlers.onBubbleTap(hit.entry->message, isMine(hit.entry->message));
}

void ChatMessageList::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept(); // no action, and no second press
}

void ChatMessageList::contextMenuEvent(QContextMenuEvent *event)
{
    // Mouse presses arrive through the viewport, in its coordinates.
    const Hit hit = hitAt(event->pos());
    if (hit.entry && m_handlers.onBubbleSecondaryTap)
        m_handlers.onBubbleSecondaryTap(hit.entry->message, event->globalPos(),
                                        isMine(hit.entry->message));
    event->accept();
}

// A swipe still running, on its way back included, blocks a new one, since both would share the id
// and message kept here. The message is copied, so the reply at the turning point does not depend
// on its row.
void ChatMessageList::startSwipe(const models::ChatMessage &message)
{
    if (m_swipe->state() == QAbstractAnimation::Running)
        return;
    m_swipeId = message.id;
    m_swiped = message;
    m_swipe->setStartValue(0.0);
    m_swipe->setEndValue(1.0);
    m_swipe->setDirection(QAbstractAnimation::Forward);
    m_swipe->start();
}

void ChatMessageList::resizeEvent(QResizeEvent *event)
{
    // Set before the base class handles the resize, so that heights asked for during it are for
    // the new width.
    m_delegate->setListWidth(viewport()->width());
    ui::MeasuredListView::resizeEvent(event);
    queueVisibilityReport();
}

// Runs for each change of the scroll position, the steps of the animated scroll included.
void ChatMessageList::scrollContentsBy(int dx, int dy)
{
    ui::MeasuredListView::scrollContentsBy(dx, dy);
    updateJumpDown();
    queueVisibilityReport();
}

bool ChatMessageList::viewportEvent(QEvent *event)
{
    const bool handled = ui::MeasuredListView::viewportEvent(event);
    // Set once and never cleared. From here on replaceItemsFrom() animates changes and follows new
    // messages.
    if (event->type() == QEvent::Paint && !m_firstFrameDone) {
        m_firstFrameDone = true;
        // After the first frame the list opens at its newest message.
        QTimer::singleShot(0, this, [this] { jumpToEnd(); });
    }
    return handled;
}

// Signals only when the state flips. The flag also tells replaceItemsFrom() whether the view is
// near enough to the end to follow others' messages.
void ChatMessageList::updateJumpDown()
{
    const auto *bar = verticalScrollBar();
    const bool far = bar->maximum() - bar->value() > kJumpDownDistance;
    if (far == m_jumpDownShown)
        return;
    m_jumpDownShown = far;
    Q_EMIT jumpDownShownChanged(far);
}

// Many scroll steps or changes before control returns to the event loop end in a single report.
void ChatMessageList::queueVisibilityReport()
{
    if (m_reportQueued || !m_handlers.onRowVisible)
        return;
    m_reportQueued = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before reporting, so a change made by a handler can queue another report.
        m_reportQueued = false;
        reportVisibility();
    });
}

// Compares the bubbles now on screen with the last report and calls the handler only for those
// that changed. The handler must not change the items directly, because the loop keeps the row
// range it started with.
void ChatMessageList::reportVisibility()
{
    if (!isVisible())
        return;
    const QRect view = viewport()->rect();
    QHash<QString, bool> now;
    // Only the rows on screen, and one beyond each edge.
    const QModelIndex top = indexAt(view.topLeft());
    const QModelIndex bottom = indexAt(view.bottomLeft());
    const int first = top.isValid() ? std::max(0, top.row() - 1) : 0;
    // No row at the bottom edge means the content ends above it, so the range runs to the last
    // row.
    const int last = bottom.isValid() ? std::min(m_model->rowCount() - 1, bottom.row() + 1)
                                      : m_model->rowCount() - 1;
    for (int row = first; row <= last; ++row) {
        const auto *entry = std::get_if<MessageItem>(&m_model->itemAtRow(row));
        if (!entry || m_model->leavingAtRow(row))
            continue;
        const QRect rowRect = visualRect(m_model->index(row));
        const QRect bubble = m_delegate->messageLayout(*entry).bubble.translated(rowRect.topLeft());
        const QRect shown = bubble.intersected(view);
        const qreal area = qreal(bubble.width()) * bubble.height();
        // More than a tenth of the bubble's area has to show: of a bubble 200 by 100, a strip 10
        // high is exactly 0.1 and does not count, while 11 does.
        const bool visible =
            area > 0 && qreal(shown.width()) * shown.height() / area > 0.1 && shown.isValid();
        now.insert(entry->message.id, visible);
        if (m_visible.value(entry->message.id, false) != visible)
            m_handlers.onRowVisible(entry->message, visible, isMine(entry->message));
    }
    // Rows scrolled away or gone are no longer visible.
    for (auto it = m_visible.cbegin(); it != m_visible.cend(); ++it) {
        if (it.value() && !now.contains(it.key())) {
            // A message no longer among the items gets no call: there is nothing left to pass to
            // the handler.
            const int index = itemIndexOf(it.key());
            if (index >= 0)
                if (const auto *entry = std::get_if<MessageItem>(&items()[index]))
                    m_handlers.onRowVisible(entry->message, false, isMine(entry->message));
            // The entry stays as false for one round and drops out at the next report unless its
            // row is near the screen again.
            now.insert(it.key(), false);
        }
    }
    m_visible = std::move(now);
}

} // namespace kelvara::chat_kit
