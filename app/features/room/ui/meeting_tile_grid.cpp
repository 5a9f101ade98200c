/*
 * Shows one page of the track list as tiles in a column or a row, with a pager when there is more
 * than one page. showTracks, turn and setOrientation change the list, the page or the direction,
 * and then layOut matches tiles to the tracks of the page by tile name. Tiles on the page are in
 * m_tiles, hidden ones kept for reuse are in m_spare, and a tile is in one of the two at a time.
 * measure reports how many tiles fit; the page size itself comes from outside through showTracks.
 */
#include "features/room/ui/meeting_tile_grid.h"

#include "core/texts/localization_scope.h"
#include "features/room/ui/meeting_tile.h"
#include "ui_kit/controls/hover_hint.h"
#include "ui_kit/controls/priority_button.h"
#include "ui_kit/controls/small_controls.h"

#include <QBoxLayout>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

constexpr int kPagerHeight = 40;

ui::PriorityButton *pageButton(const QString &name, const QString &asset, QWidget *parent)
{
    auto *button = ui::PriorityButton::iconOnly(asset, ui::PriorityButtonSize::small,
                                                ui::PriorityButtonStyle::secondary, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

MeetingTileGrid::MeetingTileGrid(std::function<void(const models::ParticipantTrack &)> tapped,
                                 std::function<void(int)> capacityChanged, QWidget *parent)
    : QWidget(parent)
    , m_tapped(std::move(tapped))
    , m_capacityChanged(std::move(capacityChanged))
    , m_area(new QWidget(this))
    , m_pager(new QWidget(this))
    , m_previous(pageButton(u"previousTilePage"_s, u"assets/new_icons/size24/ic_chevron_left.svg"_s,
                            m_pager))
    , m_next(
          pageButton(u"nextTilePage"_s, u"assets/new_icons/size24/ic_chevron_right.svg"_s, m_pager))
{
    setObjectName(u"tileGrid"_s);
    // The strip holds what fits; it never makes the page taller or wider.
    m_area->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto *pager = new QHBoxLayout(m_pager);
    pager->setContentsMargins(0, 0, 0, 0);
    pager->addWidget(m_previous);
    pager->addStretch();
    pager->addStretch();
    pager->addWidget(m_next);
    m_pager->setFixedHeight(kPagerHeight);
    m_previous->setOnTap([this] { turn(-1); });
    m_next->setOnTap([this] { turn(1); });
    auto *previousHint = ui::HintTooltip::attach(m_previous, {});
    auto *nextHint = ui::HintTooltip::attach(m_next, {});
    onLanguageChange(this, [this, previousHint, nextHint] {
        previousHint->setMessage(localized(this, u"Предыдущая страница"_s, u"Previous page"_s));
        nextHint->setMessage(localized(this, u"Следующая страница"_s, u"Next page"_s));
    });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kSpacing);
    column->addWidget(m_area, 1);
    column->addWidget(m_pager);
    // This runs measure, and m_capacity starts at 0 while a capacity is at least 1, so
    // capacityChanged is called before the constructor returns. The callback can't yet count on
    // its owner holding a pointer to this grid.
    setOrientation(Qt::Vertical);
}

int MeetingTileGrid::pageCount() const
{
    const auto count = int(m_tracks.size());
    // Rounds up: 7 tracks at 3 a page give (7 + 2) / 3 = 3 pages. An empty list still counts as
    // one page, which keeps the upper bound pageCount() - 1 from going below 0 in the clamps.
    return std::max(1, (count + m_perPage - 1) / m_perPage);
}

QList<MeetingTile *> MeetingTileGrid::tiles() const
{
    QList<MeetingTile *> shown;
    for (const QString &name : m_order)
        shown.append(m_tiles.value(name));
    return shown;
}

void MeetingTileGrid::setOrientation(Qt::Orientation orientation)
{
    m_orientation = orientation;
    if (orientation == Qt::Vertical) {
        setFixedWidth(kStripWidth);
        // Undoes the fixed height a row has set; the other branch frees the width in the same way.
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        setFixedHeight(kStripHeight + kSpacing + kPagerHeight);
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
    }
    m_order.clear(); // laid out anew
    layOut();
    // Called directly because the new direction changes the capacity even if no resize follows.
    measure();
}

void MeetingTileGrid::showTracks(const QList<models::ParticipantTrack> &tracks, int perPage)
{
    m_tracks = tracks;
    m_perPage = std::max(1, perPage);
    // Needs the new list and page size set first. On the third page (m_page 2) of 7 tracks at 3 a
    // page, a drop to 4 tracks leaves 2 pages, so m_page becomes 1.
    m_page = std::clamp(m_page, 0, pageCount() - 1);
    layOut();
}

void MeetingTileGrid::turn(int by)
{
    const int next = std::clamp(m_page + by, 0, pageCount() - 1);
    if (next == m_page)
        return;
    m_page = next;
    layOut();
}

void MeetingTileGrid::layOut()
{
    const auto first = qsizetype(m_page) * m_perPage;
    const QList<models::ParticipantTrack> shown = m_tracks.mid(first, m_perPage);
    QStringList order;
    QHash<QString, MeetingTile *> kept;
    for (const models::ParticipantTrack &track : shown) {
        const QString name = tileNameOf(track);
        // Taking a tile out of m_tiles means that what remains there after the loop is exactly
        // what left the page.
        MeetingTile *tile = m_tiles.take(name);
        if (!tile)
            tile = m_spare.take(name);
        if (!tile)
            tile = new MeetingTile(
                MeetingTile::Naming::named,
                [this, name] {
                    // Looks the tile up by name at the time of the tap, so the callback gets the
                    // track it shows now and not the one it was made for.
                    if (MeetingTile *tapped = m_tiles.value(name); tapped && m_tapped)
                        m_tapped(tapped->track());
                },
                m_area);
        tile->showTrack(track);
        kept.insert(name, tile);
        order.append(name);
    }
    // Tiles that left the page wait hidden, their views dropping frames, for the speakers to
    // bring them back: a page's worth of those still in the meeting, the rest go.
    for (auto left = m_tiles.cbegin(); left != m_tiles.cend(); ++left) {
        left.value()->hide();
        m_spare.insert(left.key(), left.value());
    }
    m_tiles = std::move(kept);
    keepSpares();
    // A tile made anew or brought back from the spares changes the order, so it can't miss being
    // placed and shown here. With the same order the tiles already stand where they should.
    if (order != m_order) {
        m_order = order;
        placeTiles();
        for (const QString &name : std::as_const(m_order))
            m_tiles.value(name)->setVisible(true);
    }
    const int pages = pageCount();
    m_pager->setVisible(pages > 1);
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < pages);
    // The dots are rebuilt for a new number of pages. When one page is left the old ones stay in
    // the hidden pager and are used again if the same number returns.
    if (pages > 1 && pages != m_dotsFor) {
        delete m_dots;
        m_dots = new ui::GridPageDots(pages, m_pager);
        m_dotsFor = pages;
        // Index 2 is between the two stretches, which centres the dots between the buttons.
        static_cast<QHBoxLayout *>(m_pager->layout())->insertWidget(2, m_dots, 0, Qt::AlignVCenter);
    }
    if (m_dots)
        m_dots->setPosition(m_page);
}

// Placed by hand, not by a layout: the speakers re-sort the page often, and a layout would have
// the whole window laid out anew each time.
void MeetingTileGrid::placeTiles()
{
    const bool vertical = m_orientation == Qt::Vertical;
    // Whole-number 16:9 sizes: a column's tile is 280 by 157, a row's is 266 by 150. measure uses
    // the same formulas, and the two must change together.
    const QSize size = vertical ? QSize(kStripWidth, kStripWidth * 9 / 16)
                                : QSize(kStripHeight * 16 / 9, kStripHeight);
    int at = 0;
    for (const QString &name : std::as_const(m_order)) {
        m_tiles.value(name)->setGeometry(QRect(vertical ? QPoint(0, at) : QPoint(at, 0), size));
        at += (vertical ? size.height() : size.width()) + kSpacing;
    }
}

void MeetingTileGrid::keepSpares()
{
    QSet<QString> present;
    for (const models::ParticipantTrack &track : std::as_const(m_tracks))
        present.insert(tileNameOf(track));
    for (auto spare = m_spare.begin(); spare != m_spare.end();) {
        // The size is tested anew at each step, so deletion stops once a page's worth is left: of
        // 5 spares still in the meeting at 3 a page, 2 go. Which ones go depends on the hash
        // order, not on age.
        if (present.contains(spare.key()) && m_spare.size() <= m_perPage) {
            ++spare;
            continue;
        }
        delete spare.value();
        spare = m_spare.erase(spare);
    }
}

void MeetingTileGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    measure();
}

// How many tiles the strip holds with the pager under it.
void MeetingTileGrid::measure()
{
    const int extent = m_orientation == Qt::Vertical ? kStripWidth * 9 / 16 : kStripHeight * 16 / 9;
    const int length =
        (m_orientation == Qt::Vertical ? height() - kPagerHeight : width()) - kSpacing;
    // A column 600 high has 600 - 40 - 8 = 552 for tiles, and (552 + 8) / (157 + 8) gives 3. The
    // spacing is added back because the last tile needs no gap after it.
    const int capacity = std::max(1, (length + kSpacing) / (extent + kSpacing));
    if (capacity == m_capacity)
        return;
    m_capacity = capacity;
    if (m_capacityChanged)
        m_capacityChanged(capacity);
}

} // namespace kelvara::room
