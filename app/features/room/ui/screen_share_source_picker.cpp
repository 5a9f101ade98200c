/*
 * Lets the user pick a screen or a window from a two-column grid and hands the choice to a
 * callback. The current tab and m_selected are the whole state: a tab change or a tile tap updates
 * one of them and calls showTiles, which rebuilds the grid and the Start button's handler from
 * both. The picker does not close itself; that is left to the callback.
 */
#include "features/room/ui/screen_share_source_picker.h"

#include "core/texts/localization_scope.h"
#include "features/room/ui/capture_source_tile.h"
#include "ui_kit/controls/priority_button.h"
#include "ui_kit/controls/tab_bars.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

using platform::media::CaptureSource;
using platform::media::CaptureSourceKind;

constexpr int kColumns = 2;
constexpr int kTileHeight = 180;

// The mapping has to match the order of the labels given to the tab bar in the constructor:
// screens first, then windows.
CaptureSourceKind kindOfTab(int index)
{
    return index == 0 ? CaptureSourceKind::Screen : CaptureSourceKind::Window;
}

} // namespace

ScreenShareSourcePicker::ScreenShareSourcePicker(QList<CaptureSource> sources,
                                                 std::function<void(const CaptureSource &)> start,
                                                 QWidget *parent)
    : QWidget(parent)
    , m_sources(std::move(sources))
    , m_start(std::move(start))
    , m_tabs(new ui::UnderlineTabBar(
          {localized(this, u"Весь экран"_s, u"Entire Screen"_s),
           localized(this, u"Окно"_s, u"Window"_s)},
          0, [this](int index) { showTab(index); }, this))
    , m_tiles(new QWidget)
    , m_grid(new QGridLayout)
    , m_startButton(new ui::PriorityButton({}, ui::PriorityButtonSize::large,
                                           ui::PriorityButtonStyle::primary, this))
{
    setObjectName(u"shareSourcePicker"_s);
    m_tabs->setObjectName(u"shareSourceTabs"_s);
    m_grid->setSpacing(16);
    // Both columns get the same stretch, so a lone tile in a row keeps its half instead of
    // spreading over the full width.
    for (int column = 0; column < kColumns; ++column)
        m_grid->setColumnStretch(column, 1);
    auto *tilesColumn = new QVBoxLayout(m_tiles);
    tilesColumn->setContentsMargins(0, 0, 0, 0);
    tilesColumn->addLayout(m_grid);
    tilesColumn->addStretch();
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(m_tiles);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget turns this property on for its widget, so it has to be switched off
    // after that call, not before.
    m_tiles->setAutoFillBackground(false);
    m_startButton->setObjectName(u"startScreenShare"_s);
    m_startButton->setButtonWidth(-1);
    localizeText(m_startButton, &ui::PriorityButton::setLabel, u"Начать демонстрацию"_s,
                 u"Start the demonstration"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addWidget(m_tabs);
    column->addWidget(scroll, 1);
    column->addWidget(m_startButton);
    showTiles();
}

QSize ScreenShareSourcePicker::sizeHint() const
{
    return {600, 560};
}

void ScreenShareSourcePicker::showTab(int index)
{
    // showTiles reads the tab back from the bar, so the bar has to be set first.
    m_tabs->setCurrent(index);
    showTiles();
}

void ScreenShareSourcePicker::selectCaptureSource(const CaptureSource &source)
{
    // The source is copied before the tiles are replaced. The copy stays when the tab changes, so
    // the choice is still marked on coming back.
    m_selected = source;
    showTiles();
}

void ScreenShareSourcePicker::showTiles()
{
    // Later: the tile that was tapped is still handling its tap.
    while (QLayoutItem *item = m_grid->takeAt(0)) {
        if (QWidget *tile = item->widget()) {
            // deleteLater leaves the tile alive until control returns to the event loop; without
            // hiding it, the old tile would stay visible among the new ones.
            tile->hide();
            tile->deleteLater();
        }
        delete item;
    }
    const CaptureSourceKind kind = kindOfTab(m_tabs->current());
    int shown = 0;
    for (const CaptureSource &source : std::as_const(m_sources)) {
        if (source.kind != kind)
            continue;
        auto *tile = new CaptureSourceTile(
            source, m_selected && m_selected->id == source.id,
            [this](const CaptureSource &tapped) { selectCaptureSource(tapped); }, m_tiles);
        tile->setFixedHeight(kTileHeight);
        // The position comes from the count of tiles shown, not from the index in m_sources, so
        // skipped sources leave no holes. The third shown tile has shown = 2 and goes to row 1,
        // column 0.
        m_grid->addWidget(tile, shown / kColumns, shown % kColumns);
        ++shown;
    }
    // The handler reads m_selected at the moment of the tap, which works because nothing resets it
    // once it is set. Without a selection or a callback the button gets an empty handler.
    if (m_selected && m_start)
        m_startButton->setOnTap([this] { m_start(*m_selected); });
    else
        m_startButton->setOnTap({});
}

} // namespace kelvara::room
