#include "features/chat/ui/chat_message_list.h"

#include "features/chat/domain/chat_panel_rules.h"
#include "features/chat/ui/chat_message_model.h"
#include "features/chat/ui/scrolled_away_flag.h"
#include "ui_kit/controls/slim_scroll_bar.h"
#include "ui_kit/painting/frame_pacer.h"

#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QTimerEvent>
#include <QVariantAnimation>

#include <algorithm>
#include <utility>

namespace kelvara::chat {

ChatMessageList::ChatMessageList(Handlers handlers, QWidget *parent)
    : ui::MeasuredListView(parent)
    , m_handlers(std::move(handlers))
    , m_model(new ChatMessageModel(this))
    , m_pictures(new ChatPictures(this))
    , m_delegate(new ChatMessageDelegate(m_model, &m_context, m_pictures, this))
    , m_scroll(new QVariantAnimation(this))
    , m_scrollFrames(new ui::FramePacer(this, [this] { moveAlong(); }))
{
    setObjectName(QStringLiteral("chatMessageList"));
    setModel(m_model);
    setRowDelegate(m_delegate);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setVerticalScrollBar(new ui::SlimScrollBar(this));
    verticalScrollBar()->setSingleStep(24);
    m_scroll->setDuration(kScrollMs);
    m_scroll->setEasingCurve(QEasingCurve::InOutCubic);
    // The steps land on the frame beat, in the repaint of the rows that came with them.
    connect(m_scroll, &QVariantAnimation::valueChanged, m_scrollFrames, &ui::FramePacer::request);
    // The newest row may be laid out while the list moves to it: the end moves along.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int maximum) {
        if (m_toEnd && scrollsItself())
            m_scroll->setEndValue(maximum);
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        m_atEnd = value >= verticalScrollBar()->maximum();
        // A reader who moves away right after a resize is not pulled back to the end.
        if (!m_atEnd)
            m_keepEnd = false;
    });
    connect(m_scroll, &QVariantAnimation::finished, this, [this] {
        m_scrollFrames->ran();
        auto *bar = verticalScrollBar();
        bar->setValue(std::exchange(m_toEnd, false) ? bar->maximum()
                                                    : m_scroll->endValue().toInt());
        // The rows it passed on its way said nothing: those it stopped at are in view now.
        reportVisibility();
    });
    connect(m_pictures, &ChatPictures::arrived, viewport(), qOverload<>(&QWidget::update));
}

void ChatMessageList::showMessages(const models::MessageList &messages, ChatRowContext context,
                                   bool searching)
{
    auto *bar = verticalScrollBar();
    const bool wasEmpty = m_model->rowCount() == 0;
    const bool farFromEnd =
        isScrolledAway(ScrollMetrics{double(bar->value()), double(bar->maximum())});
    const int oldNewest = m_model->rowCount() > 0 ? m_model->messages().last().id : -1;
    const bool contextChanged = context.selectMode != m_context.selectMode ||
                                context.language != m_context.language ||
                                context.localUserId != m_context.localUserId;
    const bool searchChanged = searching != m_searching;
    m_context = std::move(context);
    m_searching = searching;
    m_model->setMessages(messages);
    if (contextChanged)
        relayout();
    viewport()->update();
    fitShortList();
    const bool newestChanged = !messages.isEmpty() && messages.last().id != oldNewest;
    if (!searching && (wasEmpty || searchChanged)) {
        scrollToBottom();
    } else if (!searching && newestChanged) {
        // Brought to the newest message once its row is laid out.
        const bool own = isOwnMessage(messages.last(), m_context.localUserId);
        if (own || !farFromEnd)
            QTimer::singleShot(0, this, &ChatMessageList::scrollToNewest);
    }
    queueVisibilityReport();
}

void ChatMessageList::relayout()
{
    // Rows change height with select mode and language: ask the delegate again.
    doItemsLayout();
}

void ChatMessageList::fitShortList()
{
    if (m_fitting)
        return;
    m_fitting = true;
    // Measured at the width without a scroll bar. The bar is then fixed by whether the rows fit:
    // left to come and go, it would change the width, the rows' heights with it, and itself.
    const QScrollBar *bar = verticalScrollBar();
    const int width = viewport()->width() + (bar->isVisible() ? bar->width() : 0);
    int content = 0;
    bool fits = true;
    for (const auto &message : m_model->messages()) {
        content += m_delegate->geometryOf(message, width).height;
        if (content > height()) {
            fits = false;
            break;
        }
    }
    setVerticalScrollBarPolicy(fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    const bool shortList = fits && !m_searching && m_model->rowCount() < 12 && content < height();
    const int top = shortList ? height() - content : 0;
    if (top != viewportMargins().top())
        setViewportMargins(0, top, 0, 0);
    m_fitting = false;
}

void ChatMessageList::scrollToMessage(int id)
{
    const int row = m_model->rowOfId(id);
    if (row < 0)
        return;
    const QRect rect = visualRect(m_model->index(row));
    auto *bar = verticalScrollBar();
    animateTo(std::clamp(bar->value() + rect.top() - 8, bar->minimum(), bar->maximum()));
}

void ChatMessageList::scrollToNewest()
{
    animateTo(verticalScrollBar()->maximum());
    m_toEnd = true;
}

void ChatMessageList::animateTo(int value)
{
    m_toEnd = false;
    m_scroll->stop();
    m_scroll->setStartValue(verticalScrollBar()->value());
    m_scroll->setEndValue(value);
    m_scroll->start();
}

void ChatMessageList::moveAlong()
{
    if (scrollsItself())
        verticalScrollBar()->setValue(m_scroll->currentValue().toInt());
}

bool ChatMessageList::scrollsItself() const
{
    return m_scroll->state() == QAbstractAnimation::Running;
}

void ChatMessageList::finishScrolling()
{
    if (!scrollsItself())
        return;
    m_scroll->setCurrentTime(m_scroll->duration());
}

QRect ChatMessageList::rowRect(int id) const
{
    const int row = m_model->rowOfId(id);
    return row < 0 ? QRect() : visualRect(m_model->index(row));
}

ChatRowGeometry ChatMessageList::geometryOf(int id) const
{
    const int row = m_model->rowOfId(id);
    if (row < 0)
        return {};
    return m_delegate->geometryOf(m_model->messageAt(row), viewport()->width());
}

void ChatMessageList::queueVisibilityReport()
{
    if (m_reportQueued)
        return;
    m_reportQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_reportQueued = false;
        reportVisibility();
    });
}

void ChatMessageList::reportVisibility()
{
    // A closed chat keeps its rows laid out, but nobody reads them there.
    if (!isVisible())
        return;
    const QRect view = viewport()->rect();
    const bool moving = scrollsItself();
    QHash<int, double> now;
    // From the row at the top of the viewport down to the first one below it: a long chat is
    // not walked row by row on every change.
    const QModelIndex top = indexAt(view.topLeft());
    for (int row = top.isValid() ? top.row() : 0; row < m_model->rowCount(); ++row) {
        const QRect rect = visualRect(m_model->index(row));
        if (rect.top() > view.bottom())
            break;
        if (rect.bottom() < view.top() || rect.height() <= 0)
            continue;
        const double fraction = double(rect.intersected(view).height()) / rect.height();
        const auto &message = m_model->messageAt(row);
        now.insert(message.id, fraction);
        if (m_fractions.value(message.id, 0.0) == fraction && !m_fractions.isEmpty())
            continue;
        if (m_handlers.visible && wantsReadMark(message, m_context.localUserId, fraction, moving))
            m_handlers.visible(message);
    }
    // While it moves by itself nothing counts as seen: the rows it stops at report then.
    if (!moving)
        m_fractions = std::move(now);
}

void ChatMessageList::showEvent(QShowEvent *event)
{
    ui::MeasuredListView::showEvent(event);
    queueVisibilityReport();
}

void ChatMessageList::scrollContentsBy(int dx, int dy)
{
    ui::MeasuredListView::scrollContentsBy(dx, dy);
    reportVisibility();
}

void ChatMessageList::resizeEvent(QResizeEvent *event)
{
    // A reader at the newest message keeps it in view when the list gets shorter or narrower;
    // the range has followed the new size already, so where the reader was comes from before.
    const bool atEnd = m_atEnd && !m_searching;
    // Rows follow the width: the view measures them again at once.
    ui::MeasuredListView::resizeEvent(event);
    fitShortList();
    if (atEnd) {
        // The rows are laid out again by a timer of the view's: the end is kept until then.
        m_keepEnd = true;
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
        m_keepEndTimer.start(1, this);
    }
    queueVisibilityReport();
}

void ChatMessageList::updateGeometries()
{
    ui::MeasuredListView::updateGeometries();
    if (m_keepEnd)
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void ChatMessageList::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_keepEndTimer.timerId()) {
        ui::MeasuredListView::timerEvent(event);
        return;
    }
    m_keepEndTimer.stop();
    if (std::exchange(m_keepEnd, false))
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void ChatMessageList::mousePressEvent(QMouseEvent *event)
{
    // Rows are painted: presses choose nothing, releases hit their parts.
    event->accept();
}

void ChatMessageList::mouseMoveEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (index.isValid()) {
        const auto &message = m_model->messageAt(index.row());
        const ChatRowGeometry g = m_delegate->geometryOf(message, viewport()->width());
        const QPoint at = event->position().toPoint() - visualRect(index).topLeft();
        if (m_context.selectMode ||
            (!message.isSystemMessage && (g.more.contains(at) || g.quote.contains(at) ||
                                          g.image.contains(at) || g.file.contains(at))))
            shape = Qt::PointingHandCursor;
    }
    viewport()->setCursor(shape);
}

void ChatMessageList::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid())
        return;
    const models::MessageEntity message = m_model->messageAt(index.row());
    if (message.isSystemMessage)
        return;
    if (m_context.selectMode) {
        if (m_handlers.select)
            m_handlers.select(message);
        return;
    }
    const QRect row = visualRect(index);
    const QPoint at = event->position().toPoint() - row.topLeft();
    const ChatRowGeometry g = m_delegate->geometryOf(message, viewport()->width());
    if (g.more.contains(at)) {
        if (m_handlers.openMenu)
            m_handlers.openMenu(
                message, QRect(viewport()->mapToGlobal(g.more.translated(row.topLeft()).topLeft()),
                               g.more.size()));
    } else if (g.quote.contains(at) && message.repliedMessage) {
        scrollToMessage(message.repliedMessage->id);
    } else if (g.image.contains(at)) {
        if (m_handlers.openImage)
            m_handlers.openImage(message);
    } else if (g.file.contains(at)) {
        if (m_handlers.download)
            m_handlers.download(message);
    } else if (const auto link = linkAt(message, g, at, this)) {
        // Only web addresses open: webLinkUrl and the launcher refuse anything else.
        if (m_handlers.openLink)
            m_handlers.openLink(*link);
    }
}

} // namespace kelvara::chat
