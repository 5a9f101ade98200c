/*
 * Shows a list that loads page by page, with a spinner for the first page and a notice when there
 * are no rows. The owner passes each new state to show; the pane calls loadMore when the end of
 * the list is in view. Scrolling asks at once, while changes of layout, showing the pane and the
 * recheck timer go through askIfEndInView, which has stricter conditions. Asking waits until the
 * scroll area has measured the rows, as its scroll bar is out of date before that.
 */
#include "features/meetings/ui/meeting_list_pane.h"

#include "base/time/delay_timer.h"
#include "core/texts/texts_table.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/slim_scroll_bar.h"
#include "ui_kit/layout/pull_to_refresh.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::meetings {
namespace {

// Used between rows and in the column around them, so the spinner for more rows keeps the same
// distance.
constexpr int kRowGap = 12;

QWidget *centredSpinner(QWidget *parent)
{
    auto *holder = new QWidget(parent);
    auto *layout = new QVBoxLayout(holder);
    layout->addWidget(new ui::LoadingSpinner(32), 0, Qt::AlignCenter);
    return holder;
}

QWidget *emptyNotice(MeetingListPane::Notice notice, QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(u"emptyNotice"_s);
    auto *title = new ui::KitLabel(
        {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium18; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; });
    title->setObjectName(u"emptyNoticeTitle"_s);
    title->setAlignment(Qt::AlignHCenter);
    auto *hint = new ui::KitLabel(
        {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular14; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; });
    hint->setObjectName(u"emptyNoticeHint"_s);
    hint->setAlignment(Qt::AlignHCenter);
    localizeText(title, &ui::KitLabel::setText, notice.title);
    localizeText(hint, &ui::KitLabel::setText, notice.hint);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(24, 48, 24, 24);
    column->setSpacing(8);
    column->addWidget(title);
    column->addWidget(hint);
    column->addStretch();
    return panel;
}

} // namespace

// loadMore is called without a check, so it must not be empty. The rows, the small spinner and the
// trailing space start without a parent and get one from the column layout.
MeetingListPane::MeetingListPane(Notice notice, int rowHeight, ui::LazyKeyedRows::Build build,
                                 ui::LazyKeyedRows::Update update, std::function<void()> loadMore,
                                 std::chrono::milliseconds recheckAfter, QWidget *parent)
    : QWidget(parent)
    , m_loadMore(std::move(loadMore))
    , m_pages(new QStackedLayout(this))
    , m_loading(centredSpinner(this))
    , m_notice(emptyNotice(notice, this))
    , m_scroll(new QScrollArea(this))
    , m_rows(new ui::LazyKeyedRows(rowHeight, kRowGap, std::move(build), std::move(update)))
    , m_moreSpinner(new ui::LoadingSpinner(24))
    , m_trailing(new QWidget)
    , m_recheck(new DelayTimer(this))
{
    m_loading->setObjectName(u"listLoading"_s);
    m_moreSpinner->setObjectName(u"listLoadingMore"_s);
    m_moreSpinner->hide();
    m_scroll->setObjectName(u"listScroll"_s);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBar(new ui::SlimScrollBar);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 8, 16);
    column->setSpacing(kRowGap);
    column->addWidget(m_rows);
    column->addWidget(m_moreSpinner, 0, Qt::AlignHCenter);
    m_trailing->setFixedHeight(0);
    column->addWidget(m_trailing);
    column->addStretch();
    // setWidget turns the widget's background fill on, so the fill is switched off only after this
    // call.
    m_scroll->setWidget(content);
    // The page's background shows through the list.
    content->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_pages->addWidget(m_loading);
    m_pages->addWidget(m_notice);
    m_pages->addWidget(m_scroll);

    QScrollBar *bar = m_scroll->verticalScrollBar();
    // A scroll is the person's: it asks even after a failed page.
    connect(bar, &QScrollBar::valueChanged, this, [this] {
        if (endInView() && !m_view.firstPageLoading && m_view.hasMore)
            m_loadMore();
    });
    // A changed range means rows came, went or were measured, so the end may have come into view
    // without any scrolling.
    connect(bar, &QScrollBar::rangeChanged, this, [this] { askAfterLayout(); });
    // The scroll area measures new rows on a later turn; their sizes tell when it has.
    content->installEventFilter(this);
    m_scroll->viewport()->installEventFilter(this);
    // Each request made by askIfEndInView starts one recheck, and a recheck that asks again starts
    // the next. The chain ends when the conditions there no longer hold.
    m_recheck->setSingleShot(true);
    m_recheck->setInterval(recheckAfter);
    connect(m_recheck, &DelayTimer::timeout, this, [this] { askIfEndInView(); });
}

// The view is stored first because the calls below can move the scroll bar, whose handlers read
// m_view. Loading the first page wins over everything, even over rows already there.
void MeetingListPane::show(const ListPaneView &view)
{
    m_view = view;
    if (view.firstPageLoading)
        m_pages->setCurrentWidget(m_loading);
    else if (view.keys.isEmpty())
        m_pages->setCurrentWidget(m_notice);
    else
        m_pages->setCurrentWidget(m_scroll);
    m_rows->setKeys(view.keys);
    m_moreSpinner->setVisible(view.loadingMore);
    // After the layout this state brings.
    askAfterLayout();
}

// The space lies inside the scrolled content, so it counts towards the height that must be
// scrolled before the end is in view.
void MeetingListPane::setTrailingSpace(int pixels)
{
    m_trailing->setFixedHeight(pixels);
}

// A second call replaces the earlier gesture; before the first one m_pull is null, which delete
// accepts.
void MeetingListPane::allowPullToRefresh(std::function<void()> refresh)
{
    delete m_pull;
    // Over the notice too: an empty list can be refreshed.
    m_pull = new ui::PullToRefresh(
        this,
        [this] {
            // The pull may begin only at the top of the list; further down the same movement is an
            // ordinary scroll.
            const QScrollBar *bar = m_scroll->verticalScrollBar();
            return bar->value() <= bar->minimum();
        },
        std::move(refresh));
}

void MeetingListPane::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A tab shown again may have room for more rows.
    askAfterLayout();
}

// Watches the content and the viewport. The event is passed on, so both still handle their resize.
bool MeetingListPane::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize)
        askAfterLayout();
    return QWidget::eventFilter(watched, event);
}

// A zero timer fires on a later turn of the event loop. With this as its context, a check still
// pending is dropped when the pane is destroyed.
void MeetingListPane::askAfterLayout()
{
    QTimer::singleShot(0, this, [this] { askIfEndInView(); });
}

// Tells whether the scroll area has caught up with its content. With a viewport of 600 and rows
// needing 900, the content must be 900 high and the bar's maximum 300. Just after new rows arrive
// the height may still be 600 and the maximum 0, and a value of 0 would then wrongly pass for the
// end.
bool MeetingListPane::rowsMeasured() const
{
    const QWidget *content = m_scroll->widget();
    const int viewport = m_scroll->viewport()->height();
    const int wanted = std::max(viewport, content->minimumSizeHint().height());
    return content->height() == wanted &&
           m_scroll->verticalScrollBar()->maximum() == wanted - viewport;
}

// A list shorter than the viewport has a maximum of 0 and so is at its end, which lets further
// pages load until the view is full. A hidden pane never is.
bool MeetingListPane::endInView() const
{
    const QScrollBar *bar = m_scroll->verticalScrollBar();
    return m_scroll->isVisible() && rowsMeasured() && bar->value() >= bar->maximum();
}

void MeetingListPane::askIfEndInView()
{
    // A failed page stops the automatic requests, so a failing load is not repeated without end; a
    // scroll by hand can still ask. loadingMore keeps the recheck quiet while an accepted request
    // runs.
    if (m_view.firstPageLoading || m_view.loadingMore || m_view.lastPageFailed || !m_view.hasMore ||
        !endInView())
        return;
    m_loadMore();
    // The holder may have dropped the request as too soon after the last page.
    m_recheck->start();
}

} // namespace kelvara::meetings
