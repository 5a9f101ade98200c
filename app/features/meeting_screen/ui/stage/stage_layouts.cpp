/*
 * Arranges a stage as one full-screen tile, one tile with an invitation card over it, or two tiles
 * stacked. The full-screen tile is left to a grid layout. The other two get their tiles from a
 * tile set when tracks are shown, keep them in members and compute the geometry in place(), which
 * resizeEvent() runs again.
 */
#include "features/meeting_screen/ui/stage/stage_layouts.h"

#include "core/texts/localization_scope.h"
#include "features/meeting_screen/domain/stage_layout_rules.h"
#include "features/meeting_screen/ui/stage/meeting_invitation_card.h"
#include "features/meeting_screen/ui/stage/participant_tile.h"
#include "ui_kit/controls/buttons/hover_hint.h"
#include "ui_kit/controls/buttons/priority_button.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

constexpr int kCardBottom = 12;

} // namespace

// The tile is built from m_hooks, as the parameter has been moved from by then; m_hooks has to be
// declared ahead of m_tile for that. It is kept because showTrack() needs it again.
DesktopFullScreenTile::DesktopFullScreenTile(StageTileHooks hooks, QWidget *parent)
    : QWidget(parent)
    , m_hooks(std::move(hooks))
    , m_tile(makeStageTile({.fullScreen = true, .zoomable = true, .overlay = true}, m_hooks, this))
{
    setObjectName(u"fullScreen"_s);
    auto *full = new QGridLayout(this);
    full->setContentsMargins(0, 0, 0, 0);
    full->addWidget(m_tile, 0, 0);
}

void DesktopFullScreenTile::showTrack(const models::ParticipantTrack &track)
{
    showStageTrack(*m_tile, track, m_hooks);
}

DesktopSoloLayout::DesktopSoloLayout(StageTileHooks hooks, QString mainUrl, QWidget *parent)
    : QWidget(parent)
    , m_tiles({}, std::move(hooks), this)
    , m_card(new MeetingInvitationCard(std::move(mainUrl), this))
{
    setObjectName(u"stageSolo"_s);
    m_card->hide();
}

DesktopSoloLayout::~DesktopSoloLayout() = default;

void DesktopSoloLayout::showTrack(const models::ParticipantTrack &track,
                                  std::optional<QString> invitationRoomId)
{
    m_tile = m_tiles.show({track}).value(0);
    // A child made after its parent is on screen stays hidden until it is shown explicitly.
    m_tile->show();
    // Without an id the card keeps its previous one; m_invites is what hides it.
    if (invitationRoomId)
        m_card->setRoomId(*invitationRoomId);
    m_invites = invitationRoomId.has_value();
    place();
}

void DesktopSoloLayout::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void DesktopSoloLayout::place()
{
    if (m_tile)
        m_tile->setGeometry(rect());
    // A stage narrower than the card leaves it out rather than cut it; the bar still invites.
    const QSize card = m_card->sizeHint();
    // A card of 300 by 100 needs a stage at least 300 wide and 112 high, the 12 being its distance
    // from the bottom.
    m_card->setVisible(m_invites && card.width() <= width() &&
                       card.height() + kCardBottom <= height());
    m_card->setGeometry((width() - card.width()) / 2, height() - kCardBottom - card.height(),
                        card.width(), card.height());
    // The tile fills the whole stage, so the card has to be lifted above it.
    m_card->raise();
}

DesktopPairLayout::DesktopPairLayout(StageTileHooks hooks, QWidget *parent)
    : QWidget(parent)
    , m_tiles({.overlay = true}, std::move(hooks), this)
{
    setObjectName(u"stagePair"_s);
}

DesktopPairLayout::~DesktopPairLayout() = default;

void DesktopPairLayout::showTracks(const QList<models::ParticipantTrack> &tracks)
{
    m_shown = m_tiles.show(tracks);
    // place() fills from the top, so after the reversal the first tile of the set ends up at the
    // bottom.
    std::ranges::reverse(m_shown);
    for (StageTile *tile : std::as_const(m_shown))
        tile->show();
    place();
}

void DesktopPairLayout::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

// Half the height each, narrowed to the width when the stage is narrow.
void DesktopPairLayout::place()
{
    // At a ratio of 16:9 and a gap of 12, a stage of 400 by 612 first gives 300 by 533, too wide,
    // and then a width of 400 with a height of 225. The pair takes 462 of the height and starts at
    // 75, centred. The lower bounds keep a tiny stage from giving a height of 0 or less.
    int tileHeight = std::max(1, (height() - kGridGap) / 2);
    int tileWidth = int(tileHeight * kRatio);
    if (tileWidth > width()) {
        tileWidth = width();
        tileHeight = std::max(1, int(tileWidth / kRatio));
    }
    const int top = (height() - 2 * tileHeight - kGridGap) / 2;
    const int left = (width() - tileWidth) / 2;
    for (qsizetype i = 0; i < m_shown.size(); ++i)
        m_shown[i]->setGeometry(left, top + int(i) * (tileHeight + kGridGap), tileWidth,
                                tileHeight);
}

} // namespace kelvara::room
