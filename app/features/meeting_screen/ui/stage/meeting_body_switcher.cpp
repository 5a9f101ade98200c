/*
 * Turns the meeting's state into a StageView and shows it in the arrangement that suits its
 * tracks. showView takes each new view: a mere change of order or speaker may wait in m_pending
 * while m_hold runs, and anything else goes straight to arrange. arrange replaces the child widget
 * only when the kind changes, then hands it the tracks. m_shown, the view last arranged, is what
 * the next one is compared with.
 */
#include "features/meeting_screen/ui/stage/meeting_body_switcher.h"

#include "features/meeting_screen/ui/stage/paged_video_grid.h"
#include "features/meeting_screen/ui/stage/participant_tile.h"
#include "features/meeting_screen/ui/stage/speaker_layout.h"
#include "features/meeting_screen/ui/stage/stage_layouts.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

using Kind = MeetingBodySwitcher::Kind;
using core::RoomLayoutType;

// The order of the checks is the rule: a full-screen track wins even over an empty list, and a
// lone track is solo even in the speaker layout. Two tracks give speaker in the speaker layout and
// pair in another; three in another give grid.
Kind kindOf(const StageView &view)
{
    if (view.fullScreen)
        return Kind::fullScreen;
    if (view.tracks.isEmpty())
        return Kind::empty;
    if (view.tracks.size() == 1)
        return Kind::solo;
    if (view.layout == RoomLayoutType::speaker)
        return Kind::speaker;
    return view.tracks.size() == 2 ? Kind::pair : Kind::grid;
}

// Tiles are compared by name alone, so a change elsewhere in a track does not make it a different
// tile.
QStringList keysOf(const QList<models::ParticipantTrack> &tracks)
{
    QStringList keys;
    keys.reserve(tracks.size());
    for (const models::ParticipantTrack &track : tracks)
        keys.append(tileNameOf(track));
    return keys;
}

QString keyOf(const std::optional<models::ParticipantTrack> &track)
{
    return track ? tileNameOf(*track) : QString();
}

// The same tiles, only in another order or with another speaker.
bool onlyReordered(const StageView &shown, const StageView &next)
{
    // A new kind, layout or full-screen track is more than a new order and must not wait.
    if (kindOf(shown) != kindOf(next) || shown.layout != next.layout ||
        keyOf(shown.fullScreen) != keyOf(next.fullScreen))
        return false;
    QStringList before = keysOf(shown.tracks);
    QStringList after = keysOf(next.tracks);
    // With the same order and speaker there is nothing to hold back. showView then also drops a
    // waiting view, so tiles that went from A, B to B, A and back within one hold stay put.
    if (before == after && keyOf(shown.speaker) == keyOf(next.speaker))
        return false;
    // Sorted, the lists match whenever they hold the same names: A, B, C and C, A, B do, while A,
    // B and A, C do not.
    before.sort();
    after.sort();
    return before == after;
}

} // namespace

StageView stageViewOf(const models::RoomNewState &state, RoomLayoutType layout)
{
    // The values are given by position, so they must follow the order of StageView's fields.
    StageView view{state.tiles.participantTracks, state.tiles.activeSpeakerTrack,
                   state.view.fullScreenTrack, layout, std::nullopt};
    // Broadcasting is looked up in the current room, privacy in the main one. Of the arrangements,
    // the solo one alone is given the resulting room id.
    const bool invitable =
        !currentRoomMeta(state).broadcastEnabled &&
        mainRoomMetaOrDefault(state).roomPrivacy != models::RoomPrivacy::zqAuthInvites;
    if (invitable)
        view.invitationRoomId = currentRoomIdOf(state);
    return view;
}

MeetingBodySwitcher::MeetingBodySwitcher(Actions actions, Meeting meeting, QString mainUrl,
                                         QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_meeting(meeting)
    , m_mainUrl(std::move(mainUrl))
{
    setObjectName(u"meetingStage"_s);
    m_hold.setSingleShot(true);
    m_hold.setInterval(kSpeakerHold);
    connect(&m_hold, &DelayTimer::timeout, this, [this] {
        // With nothing waiting the timer stays stopped, and the next change of order is shown at
        // once.
        if (!m_pending)
            return;
        m_hold.start(); // at most one re-arrangement a hold
        // Calls arrange and not showView, which would park the view again behind the hold just
        // started.
        arrange(*std::exchange(m_pending, std::nullopt));
    });
}

void MeetingBodySwitcher::showView(StageView view)
{
    if (m_shown && onlyReordered(*m_shown, view)) {
        if (m_hold.isActive()) {
            // The latest view replaces one already waiting. After a change shown at 0 ms, others
            // at 300 and 700 ms are parked, and the one from 700 appears at 1000.
            m_pending = std::move(view);
            return;
        }
        m_hold.start();
    } else {
        m_pending.reset(); // what comes next stands on its own
    }
    arrange(std::move(view));
}

void MeetingBodySwitcher::arrange(StageView view)
{
    const Kind kind = kindOf(view);
    // m_kind and m_shownWidget change together here, which the casts further down rely on. While
    // empty there is no widget, so this block runs again without effect.
    if (kind != m_kind || !m_shownWidget) {
        delete std::exchange(m_shownWidget, nullptr);
        m_kind = kind;
        const StageTileHooks tap{
            .tapped =
                [this](const models::ParticipantTrack &track) { m_actions.setFullScreen(track); },
            .meeting = m_meeting.meeting,
            .moderation = m_meeting.moderation};
        switch (kind) {
        case Kind::empty:
            break;
        case Kind::fullScreen:
            m_shownWidget =
                new DesktopFullScreenTile({.tapped =
                                               [this](const models::ParticipantTrack &) {
                                                   // A tap here asks for no full-screen track, where
                                                   // the other arrangements ask for the tapped one. The
                                                   // stage itself changes when the next view arrives.
                                                   m_actions.setFullScreen(std::nullopt);
                                               },
                                           .meeting = m_meeting.meeting,
                                           .moderation = m_meeting.moderation},
                                          this);
            break;
        case Kind::solo:
            m_shownWidget = new DesktopSoloLayout(tap, m_mainUrl, this);
            break;
        case Kind::pair:
            m_shownWidget = new DesktopPairLayout(tap, this);
            break;
        case Kind::speaker:
            m_shownWidget = new DesktopSpeakerLayout(tap, this);
            break;
        case Kind::grid:
            m_shownWidget = new PagedVideoGrid(tap, m_actions.tilesPerPageChanged, this);
            m_shownWidget->resize(size());
            break;
        }
        if (m_shownWidget) {
            // The size is set before the tracks go in, because the grid pages by its width. A
            // child added to a visible parent stays hidden until show().
            m_shownWidget->setGeometry(rect());
            m_shownWidget->show();
        }
    }
    switch (kind) {
    case Kind::empty:
        break;
    case Kind::fullScreen:
        if (view.fullScreen)
            static_cast<DesktopFullScreenTile *>(m_shownWidget)->showTrack(*view.fullScreen);
        break;
    case Kind::solo:
        // Solo without full screen means exactly one track, so first() has one to return.
        static_cast<DesktopSoloLayout *>(m_shownWidget)
            ->showTrack(view.tracks.first(), view.invitationRoomId);
        break;
    case Kind::pair:
        static_cast<DesktopPairLayout *>(m_shownWidget)->showTracks(view.tracks);
        break;
    case Kind::speaker:
        static_cast<DesktopSpeakerLayout *>(m_shownWidget)->showTracks(view.tracks, view.speaker);
        break;
    case Kind::grid:
        static_cast<PagedVideoGrid *>(m_shownWidget)->showTracks(view.tracks, view.layout);
        break;
    }
    m_shown = std::move(view);
}

void MeetingBodySwitcher::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No layout manages the child, so it is resized by hand; it is null while the stage is empty.
    if (m_shownWidget)
        m_shownWidget->setGeometry(rect());
}

} // namespace kelvara::room
