/*
 * Lays out the banner row, the stage with its overlays and the side panels, and moves the banner
 * aside for a column lying over the window. showState switches the visible parts to match the
 * meeting's state. Event filters on the window, the column and the banner row, along with the
 * area's own show and resize events, lead to clearBanner, which works out the row's left margin
 * afresh.
 */
#include "features/meeting_screen/ui/stage/meeting_stage_area.h"

#include "core/calls/request_status.h"
#include "features/meeting_screen/ui/panels/side_panel_column.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/ui/prejoin/room_loading_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScopedValueRollback>
#include <QStackedLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

// The row's usual margin on both sides, and the least one on the left.
constexpr int kBannerInset = 32;
constexpr int kColumnGap = 16;

} // namespace

// The widgets made here have no parent at first. Installing the layouts reparents them along with
// stage and banner, so the area deletes them all.
MeetingStageArea::MeetingStageArea(QWidget *stage, QWidget *banner, QWidget *parent)
    : QWidget(parent)
    , m_bannerRow(new QWidget)
    , m_stageLayer(new QStackedLayout)
    , m_stage(stage)
    , m_loading(roomLoadingView(u"stageLoading"_s))
    , m_reactionsLayer(new QWidget)
    , m_pollCardSlot(new QWidget)
    , m_sidePanels(new SidePanelColumn)
{
    setObjectName(u"stageArea"_s);
    m_bannerRow->setObjectName(u"bannerRow"_s);
    m_bannerLayout = new QHBoxLayout(m_bannerRow);
    m_bannerLayout->setContentsMargins(kBannerInset, 0, kBannerInset, 16);
    m_bannerLayout->addWidget(banner);
    // The row can be shown, hidden or moved while the area keeps its size, so it is watched on its
    // own.
    m_bannerRow->installEventFilter(this);
    m_bannerRow->hide();

    m_reactionsLayer->setObjectName(u"reactionsLayer"_s);
    // This layer covers the whole stage and would otherwise take the clicks meant for the tiles.
    m_reactionsLayer->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pollCardSlot->setObjectName(u"pollCardSlot"_s);
    m_pollCardSlot->setLayout(new QVBoxLayout);
    m_pollCardSlot->layout()->setContentsMargins(0, 0, 0, 0);
    m_stageLayer->addWidget(m_stage);
    m_stageLayer->addWidget(m_loading);

    // The three layers share one cell, the later ones over the earlier.
    auto *region = new QGridLayout;
    region->setContentsMargins(32, 0, 32, 16);
    region->addLayout(m_stageLayer, 0, 0);
    region->addWidget(m_reactionsLayer, 0, 0);
    // The alignment keeps the slot at its own size in the corner instead of filling the cell and
    // covering the stage.
    region->addWidget(m_pollCardSlot, 0, 0, Qt::AlignLeft | Qt::AlignBottom);

    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_bannerRow);
    column->addLayout(region, 1);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addLayout(column, 1);
    row->addWidget(m_sidePanels);
}

void MeetingStageArea::showState(const models::RoomNewState &state)
{
    // Showing the row sends it a Show event, through which the filter sets its margin.
    m_bannerRow->setVisible(mainRoomMetaOrDefault(state).isSubRoomsStarted);
    m_stageLayer->setCurrentWidget(isLoading(state.requests.moveBetweenRooms) ? m_loading
                                                                              : m_stage);
    m_sidePanels->showDrawer(state.view.openDrawer);
}

MeetingStageArea::~MeetingStageArea()
{
    // The window and the column outlive the area's own teardown.
    m_column = nullptr;
    // Both are QPointers, so a window or column destroyed earlier reads as null and is skipped.
    for (QWidget *watched : {m_window.data(), m_watched.data()})
        if (watched)
            watched->removeEventFilter(this);
}

void MeetingStageArea::keepBannerClearOf(std::function<QWidget *()> column)
{
    // Nothing is measured yet; the next show, resize or watched event does that. The function is
    // called anew each time, so it may return null now and a column later.
    m_column = std::move(column);
}

void MeetingStageArea::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A column made later is a new child of the window.
    if (m_window != window()) {
        // The area may have been moved to another window, and the old one must no longer report to
        // it.
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window();
        m_window->installEventFilter(this);
    }
    clearBanner();
}

void MeetingStageArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    clearBanner();
}

bool MeetingStageArea::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_column)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        // clearBanner changes the row's margins, which can resize the row, so that event is not
        // answered with another round.
        if (watched != m_bannerRow || event->type() != QEvent::Resize)
            clearBanner();
        break;
    default:
        break;
    }
    // Events are only observed; the base class's answer lets them go on to their receiver.
    return QWidget::eventFilter(watched, event);
}

void MeetingStageArea::clearBanner()
{
    // Finding the column may put a child on the window, which lands here again.
    if (!isVisible() || m_clearing)
        return; // looked at again when shown
    // The guard resets the flag however the function is left.
    const QScopedValueRollback guard(m_clearing, true);
    QWidget *column = m_column ? m_column() : nullptr;
    // The column may differ from the last call's, so the filter moves to the new one.
    if (column != m_watched) {
        if (m_watched)
            m_watched->removeEventFilter(this);
        m_watched = column;
        if (column)
            column->installEventFilter(this);
    }
    int left = kBannerInset;
    if (column && column->isVisible() && !column->size().isEmpty() && m_bannerRow->isVisible()) {
        QWidget *frame = window();
        // Both rectangles are in window coordinates, since the column and the row need not share a
        // parent.
        const QRect cards(column->mapTo(frame, QPoint()), column->size());
        const QRect row(m_bannerRow->mapTo(frame, QPoint()), m_bannerRow->size());
        // QRect::right() is the last pixel inside, hence the 1. A column at x 0, 300 wide, has
        // right() 299; over a row starting at 0 it gives 299 + 1 + 16 = 316. One only 10 wide
        // gives 26, and the inset of 32 stays.
        if (cards.top() < row.bottom() && cards.bottom() > row.top())
            left = std::max(left, cards.right() + 1 + kColumnGap - row.left());
    }
    if (m_bannerLayout->contentsMargins().left() != left)
        m_bannerLayout->setContentsMargins(left, 0, kBannerInset, 16);
}

} // namespace kelvara::room
