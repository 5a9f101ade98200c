/*
 * Provides three arrangements of the meeting stage: one full-screen tile with an exit button, one
 * tile with an optional invitation card, and two tiles stacked. The full-screen one leaves its
 * geometry to a grid layout. The other two take their tiles from m_tiles and position them by hand
 * in place(), which runs after new tracks and after a resize.
 */
#include "features/room/ui/stage_layouts.h"

#include "core/texts/localization_scope.h"
#include "features/room/domain/stage_layout_rules.h"
#include "features/room/ui/meeting_invitation_card.h"
#include "features/room/ui/meeting_tile.h"
#include "ui_kit/controls/hover_hint.h"
#include "ui_kit/controls/priority_button.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

constexpr int kCardBottom = 12;

} // namespace

DesktopFullScreenTile::DesktopFullScreenTile(std::function<void()> leave, QWidget *parent)
    : QWidget(parent)
    , m_tile(makeStageTile(
          {.isFullScreen = true, .isZoomable = true, .showOverlay = true},
          [leave](const models::ParticipantTrack &) { leave(); }, this, false))
{
    setObjectName(u"fullScreen"_s);
    auto *exit = ui::PriorityButton::iconOnly(
        u"assets/new_icons/size24/ic_arrow_down_left_and_up_right.svg"_s,
        ui::PriorityButtonSize::medium, ui::PriorityButtonStyle::primaryInvert);
    exit->setObjectName(u"exitFullScreen"_s);
    // The tile's callback took its own copy of leave in the initialiser list, so the parameter can
    // be moved away here. Moving it earlier would leave the tile with an empty function.
    exit->setOnTap(std::move(leave));
    auto *hint = ui::HintTooltip::attach(exit, {});
    onLanguageChange(this, [this, hint] {
        hint->setMessage(
            localized(this, u"Выйти из полноэкранного режима"_s, u"Exit full screen"_s));
    });
    auto *full = new QGridLayout(this);
    full->setContentsMargins(0, 0, 0, 0);
    full->addWidget(m_tile, 0, 0);
    auto *corner = new QWidget(this);
    auto *cornerLayout = new QHBoxLayout(corner);
    cornerLayout->setContentsMargins(12, 12, 12, 12);
    cornerLayout->addWidget(exit);
    // Sharing cell 0, 0 with the tile lays the button over it. The alignment keeps this widget at
    // its own size in the corner, so the rest of the tile stays uncovered.
    full->addWidget(corner, 0, 0, Qt::AlignTop | Qt::AlignRight);
    corner->raise();
}

void DesktopFullScreenTile::showTrack(const models::ParticipantTrack &track)
{
    showStageTrack(*m_tile, track);
}

DesktopSoloLayout::DesktopSoloLayout(StageTap tapped, QString mainUrl, QWidget *parent)
    : QWidget(parent)
    , m_tiles({}, std::move(tapped), this)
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
    m_tile->show();
    // The room id is set before the card is made visible; without an id the card keeps its old one
    // and is hidden.
    if (invitationRoomId)
        m_card->setRoomId(*invitationRoomId);
    m_card->setVisible(invitationRoomId.has_value());
    place();
}

void DesktopSoloLayout::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void DesktopSoloLayout::place()
{
    // A resize can arrive before the first showTrack, when there is no tile yet.
    if (m_tile)
        m_tile->setGeometry(rect());
    // The card is cut down to the stage if it is larger, then centred near the bottom. A 300 by
    // 100 card on an 800 by 600 stage sits at x = 250 and y = 600 - 12 - 100 = 488.
    const QSize card = m_card->sizeHint().boundedTo(size());
    m_card->setGeometry((width() - card.width()) / 2, height() - kCardBottom - card.height(),
                        card.width(), card.height());
    // A tile created after the card would lie above it in the stacking order, so the card is
    // raised each time.
    m_card->raise();
}

DesktopPairLayout::DesktopPairLayout(StageTap tapped, QWidget *parent)
    : QWidget(parent)
    , m_tiles({.showOverlay = true}, std::move(tapped), this)
{
    setObjectName(u"stagePair"_s);
}

DesktopPairLayout::~DesktopPairLayout() = default;

void DesktopPairLayout::showTracks(const QList<models::ParticipantTrack> &tracks)
{
    m_shown = m_tiles.show(tracks);
    // The order is turned around because place() fills from the top: for tracks a, b the tile of b
    // comes first and a lies below it.
    std::ranges::reverse(m_shown);
    for (StageTile *tile : std::as_const(m_shown))
        tile->show();
    // New tiles get their geometry here, since showing them does not resize the stage.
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
    // The height is tried first. If the width that follows from kRatio does not fit, the width of
    // the stage decides and the height is derived from it. The lower bound of 1 keeps the height
    // positive on a stage smaller than the gap.
    int tileHeight = std::max(1, (height() - kGridGap) / 2);
    int tileWidth = int(tileHeight * kRatio);
    if (tileWidth > width()) {
        tileWidth = width();
        tileHeight = std::max(1, int(tileWidth / kRatio));
    }
    // The block of two tiles and the gap is centred, so height left over after narrowing is split
    // above and below. The sum counts two tiles whatever m_shown holds, so a single tile stays in
    // the upper place.
    const int top = (height() - 2 * tileHeight - kGridGap) / 2;
    const int left = (width() - tileWidth) / 2;
    for (qsizetype i = 0; i < m_shown.size(); ++i)
        m_shown[i]->setGeometry(left, top + int(i) * (tileHeight + kGridGap), tileWidth,
                                tileHeight);
}

} // namespace kelvara::room
