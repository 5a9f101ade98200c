/*
 * Watches the participant list, the user's own permissions and the room signals, and calls the
 * matching ask when the meeting is over for the user. Changes in the first two lead to `check`,
 * which starts or stops a countdown, while a disconnect of the main room goes to `onSignal`. What
 * follows is left to the asks, and one that is not set is skipped.
 */
#include "features/meeting_session/state/policies/meeting_exit_policy.h"

#include "core/settings/app_config_cubit.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"

#include <QLoggingCategory>

namespace kelvara::room {

namespace media = platform::media;

namespace {
Q_LOGGING_CATEGORY(lcExit, "kelvara.room.exit", QtInfoMsg)
} // namespace

// The count and permissions at this moment are the baseline, so a user who is alone from the start
// gets no countdown until one of them changes.
MeetingExitPolicy::MeetingExitPolicy(MeetingSession &session, MeetingRoomHolder &meeting,
                                     core::AppConfigCubit &settings, Asks asks, QObject *parent)
    : QObject(parent)
    , m_meeting(&meeting)
    , m_settings(settings)
    , m_asks(std::move(asks))
    , m_remoteCount(meeting.state().lists.remoteParticipantList.size())
    , m_localPermissions(localParticipantMetaOf(meeting.state()).permissions)
{
    m_autoExit.setSingleShot(true);
    m_autoExit.setInterval(kAutoExitDelay);
    connect(&m_autoExit, &DelayTimer::timeout, this, [this] {
        if (m_asks.leaveEmptied)
            m_asks.leaveEmptied();
    });
    meeting.watch(
        this,
        [](const models::RoomNewState &state) {
            return std::tuple{state.lists.remoteParticipantList.size(),
                              localParticipantMetaOf(state).permissions};
        },
        [this](const auto &now) {
            const auto &[remote, permissions] = now;
            if (std::exchange(m_remoteCount, remote) != remote ||
                std::exchange(m_localPermissions, permissions) != permissions)
                check(m_meeting->state());
        });
    connect(&session, &MeetingSession::signalled, this, &MeetingExitPolicy::onSignal);
}

void MeetingExitPolicy::check(const models::RoomNewState &state)
{
    // One reason is enough to stay; the countdown runs only when all four are absent.
    const bool stay = !state.lists.remoteParticipantList.isEmpty() ||
                      isModerator(localParticipantMetaOf(state)) ||
                      mainRoomMetaOrDefault(state).isSubRoomsStarted ||
                      !m_settings.state().leaveRoomWhenEveryoneLeft;
    // Stopping first makes every check start the delay afresh. If the last participant leaves at 0
    // s and the user's permissions change at 4 s with still no reason to stay, the exit comes at
    // 14 s instead of 10 s.
    m_autoExit.stop();
    if (!stay)
        m_autoExit.start();
}

void MeetingExitPolicy::onSignal(const RoomSignal &roomSignal)
{
    // The flag is set last in the test below, so only a main room's end seen while the holder
    // exists uses it up.
    const auto *ended = std::get_if<room_signal::Disconnected>(&roomSignal);
    // A sub-room's end is not the meeting's: the main room's end still counts afterwards.
    if (!ended || ended->inSubRoom || !m_meeting || std::exchange(m_ended, true))
        return;
    const auto &state = m_meeting->state();
    const models::RoomMeta &roomMeta = currentRoomMeta(state);
    const bool closedMeeting = roomMeta.roomPrivacy == models::RoomPrivacy::zqAuth ||
                               roomMeta.roomPrivacy == models::RoomPrivacy::zqAuthInvites;
    // All three must hold: a guest removed from an open meeting, or a signed-in user removed from
    // a closed one, takes the general path below.
    if (ended->reason == media::DisconnectReason::ParticipantRemoved && closedMeeting &&
        isLocalParticipantGuest(state)) {
        if (m_asks.guestRemoved)
            m_asks.guestRemoved();
        // Returns even when no ask is set, so a guest's removal is not also reported as an ended
        // room.
        return;
    }
    qCDebug(lcExit).noquote() << "Room disconnected: reason =>"
                              << media::disconnectReasonName(ended->reason);
    if (m_asks.roomEnded)
        m_asks.roomEnded(ended->reason, roomMeta.roomType);
}

WayOut wayOutOf(const core::AppConfigState &settings)
{
    return settings.hideFeedbackPage ? WayOut::meetings : WayOut::feedback;
}

} // namespace kelvara::room
