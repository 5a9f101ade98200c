/*
 * Arranges participants' tiles on the handset stage: one person alone, a pair, a speaker over a
 * strip, a scrolling grid, or one track on the full screen. Tracks come in through showTrack() or
 * showTracks(), which hand them to tiles, while sizes are worked out separately so that a resize
 * needs no new tracks. The solo and pair layouts share a floating view that can be dragged and
 * places itself within its parent. The speaker layout also reports back how many strip tiles fit.
 * Right clicks are caught by an event filter attached to a tile at most once.
 */
#include "features/meeting_screen/ui/handset/handset_layouts.h"

#include "core/texts/texts_table.h"
#include "features/meeting_screen/domain/handset_texts.h"
#include "features/meeting_screen/ui/stage/speaker_layout.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/handset_glyphs.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

constexpr int kGridSpacing = 8;
// Measured as horizontal plus vertical distance from the press: a move of 2 and 1 px makes 3 and
// is still a tap, while 2 and 2 px makes 4 and starts a drag.
constexpr int kDragSlop = 4;

// A right click on the tile runs its secondary action.
class SecondaryTap final : public QObject {
public:
    // The class has no meta-object of its own, so takeSecondaryAction() recognises an attached
    // filter by this name and not by its type.
    static constexpr QLatin1StringView kName{"secondaryTap"};

    // The tile is also the parent, so the filter is destroyed with it and the reference to the
    // tile does not outlive the tile.
    SecondaryTap(StageTile &tile, std::function<void(const models::ParticipantTrack &)> action)
        : QObject(&tile)
        , m_tile(tile)
        , m_action(std::move(action))
    {
        setObjectName(kName);
        tile.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The event type is tested first because the cast is valid only for mouse events.
        // Everything but a right button release goes on to the tile.
        if (event->type() != QEvent::MouseButtonRelease ||
            static_cast<QMouseEvent *>(event)->button() != Qt::RightButton)
            return false;
        // The track is read at the moment of the click, since the tile may show another one than
        // when the filter was attached. The release is consumed even without an action.
        if (m_action)
            m_action(m_tile.track());
        return true;
    }

private:
    StageTile &m_tile;
    std::function<void(const models::ParticipantTrack &)> m_action;
};

StageTile *handsetTile(const HandsetTileHooks &hooks, QWidget *parent)
{
    StageTile *tile = makeStageTile({.overlay = true, .indicatorsOnly = true}, hooks.tiles, parent);
    takeSecondaryAction(*tile, hooks);
    return tile;
}

QScrollArea *bareScroll(Qt::ScrollBarPolicy horizontal, Qt::ScrollBarPolicy vertical,
                        QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(horizontal);
    scroll->setVerticalScrollBarPolicy(vertical);
    // The content keeps its own size instead of being stretched to the viewport: the strip is
    // sized by its row layout, the grid by its place().
    scroll->setWidgetResizable(false);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setAutoFillBackground(false);
    return scroll;
}

} // namespace

void takeSecondaryAction(StageTile &tile, const HandsetTileHooks &hooks)
{
    // Layouts call this each time they show tracks, often for the same tiles, and without the
    // check filters would pile up. The first action attached stays; hooks passed later for the
    // same tile have no effect.
    if (!tile.findChild<QObject *>(SecondaryTap::kName, Qt::FindDirectChildrenOnly))
        new SecondaryTap(tile, hooks.secondary);
}

FloatingTrackView::FloatingTrackView(const HandsetTileHooks &hooks, QWidget *parent)
    : QWidget(parent)
    , m_hooks(hooks)
    , m_tile(handsetTile(hooks, this))
{
    setObjectName(u"floatingTrackView"_s);
    setFixedSize(kSize);
    m_tile->setGeometry(rect());
    // Qt asks the filter installed last first, so this view sees the tile's events before the
    // secondary tap does and has to let right clicks through.
    m_tile->installEventFilter(this);
    // The parent is used here and in place() without a check, so it must not be null. Watching it
    // keeps the view inside when the parent changes size.
    parent->installEventFilter(this);
    place();
}

void FloatingTrackView::showTrack(const models::ParticipantTrack &track)
{
    showStageTrack(*m_tile, track, m_hooks.tiles);
    raise();
}

QRect FloatingTrackView::homeIn(const QRect &stage)
{
    const QRect area = stage.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    // QRect's bottom right is the last pixel inside, hence the added point: with a last column of
    // 399 and a view 100 px wide, 399 - 100 + 1 = 300, and the view covers 300 to 399.
    return {area.bottomRight() - QPoint(kSize.width(), kSize.height()) + QPoint(1, 1), kSize};
}

void FloatingTrackView::place()
{
    const QRect area = parentWidget()->rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    // Until the first drag the view follows the home corner as the parent resizes. Afterwards the
    // dragged position is kept and only limited here, so a parent that shrinks and grows again
    // gets the view back where it was.
    QPoint corner = m_moved.value_or(homeIn(parentWidget()->rect()).topLeft());
    // qBound needs a lower limit no greater than the upper one. In an area 80 px wide a view of
    // 100 px would put the upper limit 20 px left of the lower, so qMax raises it and the view
    // sticks to the left edge.
    corner.setX(qBound(area.left(), corner.x(), qMax(area.left(), area.right() + 1 - width())));
    corner.setY(qBound(area.top(), corner.y(), qMax(area.top(), area.bottom() + 1 - height())));
    move(corner);
}

// Dragging the tile moves the view; a press that does not move stays the tile's tap.
bool FloatingTrackView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize)
            place();
        return false;
    }
    auto *mouse = dynamic_cast<QMouseEvent *>(event);
    // A right press is skipped and so never sets m_dragFrom. That matters because move events
    // carry no button: moves with the right button held are ignored for want of a starting point.
    if (!mouse || mouse->button() == Qt::RightButton)
        return false;
    // Global coordinates, because the tile moves along with the view and positions relative to it
    // would shift during the drag.
    const QPoint at = mouse->globalPosition().toPoint();
    if (event->type() == QEvent::MouseButtonPress) {
        m_dragFrom = at;
        m_dragging = false;
    } else if (event->type() == QEvent::MouseMove && m_dragFrom) {
        if (!m_dragging && (at - *m_dragFrom).manhattanLength() < kDragSlop)
            return false;
        m_dragging = true;
        // Each step adds only the distance since the last one. After a press at x = 100, a move to
        // 103 changes nothing; a move to 105 shifts the view by the full 5 px, and 105 becomes the
        // next starting point.
        m_moved = pos() + (at - *m_dragFrom);
        m_dragFrom = at;
        place();
        return true;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        m_dragFrom.reset();
        // The end of a drag is no tap.
        return std::exchange(m_dragging, false);
    }
    return false;
}

FullScreenTrackView::FullScreenTrackView(const HandsetTileHooks &hooks, QWidget *parent)
    : QWidget(parent)
    , m_hooks(hooks)
    , m_tile(makeStageTile(
          {.fullScreen = true, .zoomable = true, .overlay = true, .indicatorsOnly = true},
          hooks.tiles, this))
{
    setObjectName(u"fullScreenTrackView"_s);
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(m_tile);
}

void FullScreenTrackView::showTrack(const models::ParticipantTrack &track)
{
    showStageTrack(*m_tile, track, m_hooks.tiles);
}

SoloLayout::SoloLayout(const HandsetTileHooks &hooks, std::function<void()> share, QWidget *parent)
    : QWidget(parent)
    , m_title(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium20; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }))
    , m_floating(nullptr)
{
    setObjectName(u"soloLayout"_s);
    auto *block = new QWidget(this);
    block->setObjectName(u"handsetInvitation"_s);
    block->setMaximumWidth(kBlockWidth);
    // The title is created in the initialiser list, before the block exists, and gets its parent
    // only here.
    m_title->setParent(block);
    m_title->setAlignment(Qt::AlignHCenter);
    m_title->setMaxLines(2);
    auto *text = new ui::KitLabel(
        {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular14; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; }, block);
    text->setAlignment(Qt::AlignHCenter);
    text->setMaxLines(4);
    localizeText(text, &ui::KitLabel::setText, &HandsetTexts::shareMeetingLink);
    auto *button = new ui::PriorityButton({}, ui::PriorityButtonSize::medium,
                                          ui::PriorityButtonStyle::primary, block);
    button->setObjectName(u"handsetShareLink"_s);
    button->setIconGlyph(ui::KelvaraIcons::share_repost_1);
    localizeText(button, &ui::PriorityButton::setLabel, &HandsetTexts::shareLink);
    button->setOnTap(std::move(share));
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(16, 0, 16, 0);
    column->setSpacing(12);
    column->addWidget(m_title);
    column->addWidget(text);
    column->addWidget(button, 0, Qt::AlignHCenter);
    auto *centre = new QVBoxLayout(this);
    centre->addStretch();
    centre->addWidget(block, 0, Qt::AlignHCenter);
    centre->addStretch();
    // Created last so that it lies above the invitation, as later children are stacked over
    // earlier ones.
    m_floating = new FloatingTrackView(hooks, this);
}

void SoloLayout::showTrack(const models::ParticipantTrack &track, const QString &title)
{
    m_title->setText(title);
    m_floating->showTrack(track);
}

void SoloLayout::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_floating->raise();
}

PairLayout::PairLayout(const HandsetTileHooks &hooks, QWidget *parent)
    : QWidget(parent)
    , m_hooks(hooks)
    , m_large(handsetTile(hooks, this))
    , m_floating(new FloatingTrackView(hooks, this))
{
    setObjectName(u"pairLayout"_s);
}

void PairLayout::showTracks(const models::ParticipantTrack &first,
                            const models::ParticipantTrack &second)
{
    // The second track fills the layout and the first one floats over it, so the caller's order
    // decides who is shown large.
    showStageTrack(*m_large, second, m_hooks.tiles);
    m_floating->showTrack(first);
}

void PairLayout::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_large->setGeometry(rect());
    m_floating->raise();
}

HandsetSpeakerLayout::HandsetSpeakerLayout(const HandsetTileHooks &hooks,
                                           std::function<void(int)> visibleCount, QWidget *parent)
    : QWidget(parent)
    , m_hooks(hooks)
    , m_visibleCount(std::move(visibleCount))
    , m_mainTiles({.zoomable = true, .overlay = true, .indicatorsOnly = true}, hooks.tiles, this)
    , m_stripTiles({.overlay = true, .indicatorsOnly = true}, hooks.tiles, nullptr)
    , m_scroll(bareScroll(Qt::ScrollBarAsNeeded, Qt::ScrollBarAlwaysOff, this))
    , m_stripArea(new QWidget)
    , m_stripRow(new QHBoxLayout(m_stripArea))
{
    setObjectName(u"handsetSpeakerLayout"_s);
    m_stripRow->setContentsMargins(kStripPadding, kStripPadding, kStripPadding, kStripPadding);
    m_stripRow->setSpacing(kStripPadding);
    // The strip's area takes exactly the size its tiles need, and the scroll area lets the user
    // scroll once that is wider than the screen.
    m_stripRow->setSizeConstraint(QLayout::SetFixedSize);
    m_scroll->setWidget(m_stripArea);
    m_stripArea->setAutoFillBackground(false);
    m_scroll->setObjectName(u"handsetSpeakerStrip"_s);
}

HandsetSpeakerLayout::~HandsetSpeakerLayout() = default;

// Tiles are squares as high as the strip without its padding, and the usable width is divided by
// that side and rounded. With 100 px tiles, 240 px gives 2 and 250 px gives 3, so a tile at least
// half in view counts. Gaps between tiles are left out. A strip too low for a tile gives 0, which
// reportCount() does not send.
int HandsetSpeakerLayout::visibleCountOf(QSize strip)
{
    const int side = strip.height() - 2 * kStripPadding;
    if (side <= 0)
        return 0;
    return int(std::lround(double(strip.width() - 2 * kStripPadding) / side));
}

void HandsetSpeakerLayout::showTracks(const QList<models::ParticipantTrack> &tracks,
                                      const std::optional<models::ParticipantTrack> &speaker,
                                      int visibleNow)
{
    // The count the caller works with now; reportCount() speaks up only when the strip's own count
    // differs from it.
    m_visibleNow = visibleNow;
    const SpeakerArrangement arrangement = speakerArrangement(tracks, speaker);
    const QList<StageTile *> main = m_mainTiles.show(
        arrangement.main ? QList{*arrangement.main} : QList<models::ParticipantTrack>{});
    m_main = main.isEmpty() ? nullptr : main.first();
    if (m_main)
        takeSecondaryAction(*m_main, m_hooks);
    const QList<StageTile *> strip = m_stripTiles.show(arrangement.strip);
    for (StageTile *tile : strip) {
        takeSecondaryAction(*tile, m_hooks);
        // Adding a tile the row already holds takes it from its old place and puts it at the end,
        // so after the loop the tiles stand in the arrangement's order.
        m_stripRow->addWidget(tile);
    }
    m_strip = strip;
    // Has to come before reportCount(), which measures the scroll area that is sized here.
    place();
    reportCount();
}

void HandsetSpeakerLayout::place()
{
    const int mainHeight = height() * 3 / 4;
    if (m_main) {
        m_main->setGeometry(0, 0, width(), mainHeight);
        m_main->show();
    }
    // The strip takes what is left rather than a quarter of its own, so rounding loses no pixel:
    // at a height of 601 the main tile gets 450 and the strip 151.
    m_scroll->setGeometry(0, mainHeight, width(), height() - mainHeight);
    const int side = qMax(0, m_scroll->height() - 2 * kStripPadding);
    for (StageTile *tile : std::as_const(m_strip)) {
        tile->setFixedSize(side, side);
        tile->show();
    }
}

// After the frame: the holder's answer may come back at once with a new state.
void HandsetSpeakerLayout::reportCount()
{
    const int count = visibleCountOf(m_scroll->size());
    if (count <= 0 || count == m_visibleNow || !m_visibleCount)
        return;
    // Stored before the call is made, so further resizes with the same count do not queue it
    // again. If the next state still brings another number, showTracks() overwrites this and the
    // count is sent once more.
    m_visibleNow = count;
    // Tied to this widget, so the pending call is dropped if the layout is destroyed first.
    QTimer::singleShot(0, this, [this, count] {
        if (m_visibleCount)
            m_visibleCount(count);
    });
}

void HandsetSpeakerLayout::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
    reportCount();
}

CompactVideoGrid::CompactVideoGrid(const HandsetTileHooks &hooks, QWidget *parent)
    : QWidget(parent)
    , m_hooks(hooks)
    , m_scroll(bareScroll(Qt::ScrollBarAlwaysOff, Qt::ScrollBarAsNeeded, this))
    , m_content(new QWidget)
    , m_tiles({.overlay = true, .indicatorsOnly = true}, hooks.tiles, m_content)
{
    setObjectName(u"compactVideoGrid"_s);
    m_scroll->setWidget(m_content);
    m_content->setAutoFillBackground(false);
    // The squares follow the viewport, which gets its width after the grid's own resize.
    m_scroll->viewport()->installEventFilter(this);
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(m_scroll);
}

CompactVideoGrid::~CompactVideoGrid() = default;

void CompactVideoGrid::showTracks(const QList<models::ParticipantTrack> &tracks)
{
    const QList<StageTile *> shown = m_tiles.show(tracks);
    for (StageTile *tile : shown)
        takeSecondaryAction(*tile, m_hooks);
    m_shown = shown;
    // No tracks also give one column, so place() never divides by zero.
    m_columns = tracks.size() < 2 ? 1 : 2;
    place();
}

void CompactVideoGrid::place()
{
    const int width = m_scroll->viewport()->width();
    // At a width of 408 two columns give (408 - 8) / 2 = 200 px a side, and the fourth tile, index
    // 3, lands at 208, 208.
    const int side = qMax(0, (width - kGridSpacing * (m_columns - 1)) / m_columns);
    for (int i = 0; i < m_shown.size(); ++i) {
        m_shown[i]->setGeometry((i % m_columns) * (side + kGridSpacing),
                                (i / m_columns) * (side + kGridSpacing), side, side);
        m_shown[i]->show();
    }
    // Rounds up, so three tiles in two columns take 2 rows and 2 * 208 - 8 = 408 px of height.
    // With no tiles the sum is -8, which qMax turns into 0.
    const int rows = (int(m_shown.size()) + m_columns - 1) / m_columns;
    m_content->resize(width, qMax(0, rows * (side + kGridSpacing) - kGridSpacing));
}

bool CompactVideoGrid::eventFilter(QObject *watched, QEvent *event)
{
    // A vertical scroll bar that appears can narrow the viewport without the grid itself changing
    // size, and the squares must then be worked out again. The event still goes on to the
    // viewport.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

} // namespace kelvara::room
