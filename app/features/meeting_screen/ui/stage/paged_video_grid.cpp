/*
 * Shows tracks as pages of tiles with chevrons and dots, and slides a newly turned page in. New
 * tracks and new sizes both go through repaginate, which updates m_paging and then calls showPage;
 * turn changes only the current page and calls showPage itself. showPage picks the page's tiles
 * and place positions them. Pages are counted from 1 throughout m_paging.
 */
#include "features/meeting_screen/ui/stage/paged_video_grid.h"

#include "features/meeting_screen/ui/stage/participant_tile.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/buttons/small_controls.h"

#include <QEasingCurve>
#include <QPropertyAnimation>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

constexpr int kDotsHeight = 16;
constexpr int kSlideMs = 500;

ui::PriorityButton *chevron(const QString &name, const QString &asset, QWidget *parent)
{
    auto *button = ui::PriorityButton::iconOnly(asset, ui::PriorityButtonSize::small,
                                                ui::PriorityButtonStyle::secondary, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

// m_page is a child of m_pages, which clips it, so a sliding page does not run over the chevrons.
// The tiles and the animation are built from m_page, so the fields must stay declared in this
// order.
PagedVideoGrid::PagedVideoGrid(StageTileHooks hooks, std::function<void(int)> tilesPerPageChanged,
                               QWidget *parent)
    : QWidget(parent)
    , m_tilesPerPageChanged(std::move(tilesPerPageChanged))
    , m_previous(chevron(u"gridPrev"_s, u"assets/new_icons/size24/ic_chevron_left.svg"_s, this))
    , m_next(chevron(u"gridNext"_s, u"assets/new_icons/size24/ic_chevron_right.svg"_s, this))
    , m_pages(new QWidget(this))
    , m_page(new QWidget(m_pages))
    , m_tiles({.overlay = true}, std::move(hooks), m_page)
    , m_slide(new QPropertyAnimation(m_page, "pos", this))
{
    setObjectName(u"stageGrid"_s);
    m_pages->setObjectName(u"tileGrid"_s);
    m_previous->setFixedSize(kChevron, kChevron);
    m_next->setFixedSize(kChevron, kChevron);
    m_previous->setOnTap([this] { turn(-1); });
    m_next->setOnTap([this] { turn(1); });
    QEasingCurve easeIn(QEasingCurve::BezierSpline);
    // An ease-in curve: the slide starts slowly and arrives at full speed.
    easeIn.addCubicBezierSegment({0.42, 0}, {1, 1}, {1, 1});
    m_slide->setEasingCurve(easeIn);
    m_slide->setDuration(kSlideMs);
}

PagedVideoGrid::~PagedVideoGrid() = default;

// All that the paging depends on. The width is the whole widget's, chevrons included.
GridInput PagedVideoGrid::input() const
{
    return {int(m_tracks.size()), m_layout, width()};
}

void PagedVideoGrid::showTracks(const QList<models::ParticipantTrack> &tracks,
                                core::RoomLayoutType layout)
{
    m_tracks = tracks;
    m_layout = layout;
    repaginate();
}

void PagedVideoGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    repaginate();
}

void PagedVideoGrid::repaginate()
{
    const GridInput now = input();
    const GridPaging before = m_paging;
    // The first run has no earlier input to compare with; later ones pass the old paging with the
    // old and new input.
    m_paging = m_input ? repage(m_paging, *m_input, now) : firstPaging(now);
    m_input = now;
    // Reported only when the number changes, so a resize that leaves it alone stays quiet.
    if (m_paging.tilesPerPage != before.tilesPerPage && m_tilesPerPageChanged)
        m_tilesPerPageChanged(m_paging.tilesPerPage);
    // The dots are made for a fixed number of pages, so another number needs a new widget. The
    // first run has to make one too, as showPage uses m_dots without a check.
    if (m_paging.pageCount != before.pageCount || !m_dots) {
        delete m_dots;
        m_dots = new ui::GridPageDots(std::max(1, m_paging.pageCount), this);
        m_dots->setObjectName(u"gridDots"_s);
    }
    showPage();
}

void PagedVideoGrid::turn(int by)
{
    // On page 3 of 3 a step forward gives 4, is clamped to 3 and ends here without a slide. The
    // inner max keeps the upper bound from falling below 1, which std::clamp requires.
    const int next = std::clamp(m_paging.currentPage + by, 1, std::max(1, m_paging.pageCount));
    if (next == m_paging.currentPage)
        return;
    m_paging.currentPage = next;
    showPage();
    // The new page comes in from the side it lies on.
    m_slide->stop();
    // With pages 800 wide, the next page starts at x 800 and the previous one at -800, both ending
    // at 0. The tiles have already been swapped, so only the incoming page is seen moving.
    m_slide->setStartValue(QPoint(by > 0 ? m_pages->width() : -m_pages->width(), 0));
    m_slide->setEndValue(QPoint(0, 0));
    m_slide->start();
}

void PagedVideoGrid::showPage()
{
    const int perPage = std::max(1, m_paging.tilesPerPage);
    // Page 3 with 9 tiles a page starts at index 18; mid() returns fewer than 9 when the list ends
    // sooner.
    const auto first = qsizetype(m_paging.currentPage - 1) * perPage;
    m_shown = m_tiles.show(m_tracks.mid(first, perPage));
    const bool paged = m_paging.pageCount > 1;
    m_previous->setVisible(paged);
    m_next->setVisible(paged);
    m_previous->setEnabled(m_paging.currentPage > 1);
    m_next->setEnabled(m_paging.currentPage < m_paging.pageCount);
    m_dots->setVisible(paged);
    // The dots count from 0, the pages from 1.
    m_dots->setPosition(m_paging.currentPage - 1);
    // Tiles get their places before they are shown, so none appears at an old position.
    place();
    for (StageTile *tile : std::as_const(m_shown))
        tile->show();
}

void PagedVideoGrid::place()
{
    const bool paged = m_paging.pageCount > 1;
    const int dots = paged ? kDotsHeight : 0;
    // A very narrow or low widget would give zero or less here; 1 keeps the sizes positive.
    const int pagesWidth = std::max(1, width() - 2 * kChevron);
    const int pagesHeight = std::max(1, height() - dots);
    const int middle = (pagesHeight - kChevron) / 2;
    m_previous->move(0, middle);
    m_next->move(width() - kChevron, middle);
    m_pages->setGeometry(kChevron, 0, pagesWidth, pagesHeight);
    // During a slide the animation owns the position, so only the size is set; setGeometry would
    // throw the page back to 0.
    if (m_slide->state() != QAbstractAnimation::Running)
        m_page->setGeometry(0, 0, pagesWidth, pagesHeight);
    else
        m_page->resize(pagesWidth, pagesHeight);
    const QSize dotsSize = m_dots->sizeHint();
    m_dots->setGeometry((width() - dotsSize.width()) / 2, pagesHeight, dotsSize.width(), dots);
    // Several pages lay each out as a full one, so tiles keep their size from page to page.
    const int n = paged ? m_paging.tilesPerPage : int(m_shown.size());
    // Columns go by the full width, the rectangles by what the chevrons leave: 1000 becomes 1000 -
    // 2 * 24 = 952.
    m_columns = gridColumnCount(n, width(), m_layout);
    const double ratio = tileAspectRatio(n, m_columns, pagesWidth, pagesHeight, width());
    const QList<QRect> rects = gridTileRects(int(m_shown.size()), m_columns, ratio, pagesWidth);
    // Relies on gridTileRects returning a rectangle for each shown tile, the number it was asked
    // for.
    for (qsizetype i = 0; i < m_shown.size(); ++i)
        m_shown[i]->setGeometry(rects[i]);
}

} // namespace kelvara::room
