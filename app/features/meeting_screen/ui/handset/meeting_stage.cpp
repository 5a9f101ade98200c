/*
 * Chooses and feeds the one arrangement of tracks that fills the handset's meeting area. A change
 * in the watched meeting state or in the layout setting leads to render, which asks kindOf for the
 * arrangement, has make build it if the kind is new, and then lets feed pass the current tracks
 * in. Taps go the other way: they add events to the meeting, and the changed state brings the
 * stage back to render.
 */
#include "features/meeting_screen/ui/handset/meeting_stage.h"

#include "core/texts/localization_scope.h"
#include "features/meeting_screen/ui/handset/on_the_go.h"
#include "features/meeting_session/domain/room_title.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

namespace event = models::meeting_room_event;

} // namespace

// The order of the tests is the priority: On-The-Go wins over a full-screen track, and both win
// over the number of tracks. The chosen layout counts from three tracks on, so two tracks give
// pair even when speaker is set, while three give speaker or grid.
MeetingStage::Kind MeetingStage::kindOf(const models::RoomNewState &state,
                                        core::RoomLayoutType layout)
{
    if (state.view.onTheGoEnabled)
        return Kind::onTheGo;
    if (state.view.fullScreenTrack)
        return Kind::fullScreen;
    switch (state.tiles.participantTracks.size()) {
    case 0:
        return Kind::empty;
    case 1:
        return Kind::solo;
    case 2:
        return Kind::pair;
    default:
        break;
    }
    return layout == core::RoomLayoutType::speaker ? Kind::speaker : Kind::grid;
}

MeetingStage::MeetingStage(Services services, QWidget *parent)
    : QWidget(parent)
    , m_services(std::move(services))
{
    setObjectName(u"handsetStage"_s);
    MeetingRoomHolder *meeting = m_services.meeting;
    m_hooks.tiles = {.tapped =
                         [meeting](const models::ParticipantTrack &track) {
                             meeting->add(event::SetFullScreenTrack{track});
                         },
                     .meeting = meeting,
                     .moderation = m_services.moderation};
    m_hooks.secondary = m_services.openCard;
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    meeting->watch(
        this,
        [](const models::RoomNewState &state) {
            return std::tuple{state.tiles, state.view.fullScreenTrack, state.view.onTheGoEnabled,
                              state.rooms};
        },
        [this](const auto &) { render(); });
    // The chosen layout is kept in the settings, not in the meeting's state, so it needs a watch
    // of its own.
    m_services.settings->watch(
        this, [](const core::AppConfigState &state) { return state.roomLayoutType; },
        [this](core::RoomLayoutType) { render(); });
}

// Rebuilds when the kind changes and otherwise just feeds: going from two tracks to three replaces
// the pair layout, going from three to four keeps the same grid. The signal comes after feed, so
// its receivers find the new arrangement already filled.
void MeetingStage::render()
{
    const Kind kind =
        kindOf(m_services.meeting->state(), m_services.settings->state().roomLayoutType);
    // m_kind starts as empty, so without the test of m_shown the first render of a meeting with no
    // tracks would build nothing.
    const bool changed = kind != m_kind || !m_shown;
    if (changed) {
        delete m_shown;
        m_kind = kind;
        m_shown = make(kind);
        layout()->addWidget(m_shown);
    }
    feed();
    if (changed)
        Q_EMIT arrangementChanged();
}

QRect MeetingStage::floatingTrackHome() const
{
    return m_kind == Kind::solo || m_kind == Kind::pair ? FloatingTrackView::homeIn(rect())
                                                        : QRect();
}

QWidget *MeetingStage::make(Kind kind)
{
    MeetingRoomHolder *meeting = m_services.meeting;
    switch (kind) {
    case Kind::empty:
        return new QWidget;
    case Kind::onTheGo:
        return new OnTheGoSpeakerView(*meeting, *m_services.hardware);
    case Kind::fullScreen: {
        // A copy, so that the changed tap and the dropped secondary action stay out of m_hooks,
        // which the other layouts are built from.
        HandsetTileHooks hooks = m_hooks;
        // Its tap leaves the full screen; it has no secondary action.
        hooks.tiles.tapped = [meeting](const models::ParticipantTrack &) {
            meeting->add(event::SetFullScreenTrack{std::nullopt});
        };
        hooks.secondary = {};
        return new FullScreenTrackView(hooks);
    }
    case Kind::solo:
        return new SoloLayout(m_hooks, m_services.share);
    case Kind::pair:
        return new PairLayout(m_hooks);
    case Kind::speaker:
        return new HandsetSpeakerLayout(m_hooks, [meeting](int count) {
            meeting->add(event::SetVisibleParticipantCount{count});
        });
    case Kind::grid:
        return new CompactVideoGrid(m_hooks);
    }
    return new QWidget;
}

// The casts hold because render sets m_kind and m_shown together. The full-screen track and the
// track indexes are read without a check because kindOf has just picked the kind from the state:
// fullScreen needs a track that is set, solo exactly one track and pair exactly two.
void MeetingStage::feed()
{
    const models::RoomNewState &state = m_services.meeting->state();
    const QList<models::ParticipantTrack> &tracks = state.tiles.participantTracks;
    switch (m_kind) {
    case Kind::empty:
    case Kind::onTheGo:
        break;
    case Kind::fullScreen:
        static_cast<FullScreenTrackView *>(m_shown)->showTrack(*state.view.fullScreenTrack);
        break;
    case Kind::solo:
        static_cast<SoloLayout *>(m_shown)->showTrack(tracks.first(),
                                                      roomDisplayTitle(state, languageOf(this)));
        break;
    case Kind::pair:
        static_cast<PairLayout *>(m_shown)->showTracks(tracks[0], tracks[1]);
        break;
    case Kind::speaker:
        static_cast<HandsetSpeakerLayout *>(m_shown)->showTracks(
            tracks, state.tiles.activeSpeakerTrack, state.view.visibleParticipantOnPageCount);
        break;
    case Kind::grid:
        static_cast<CompactVideoGrid *>(m_shown)->showTracks(tracks);
        break;
    }
}

} // namespace kelvara::room
