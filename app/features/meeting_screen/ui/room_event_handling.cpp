// The room screen controller's side of media-room events and data messages.
#include "features/meeting_screen/ui/room_screen_controller.h"

#include "base/state/detach.h"
#include "base/values/overloaded.h"
#include "core/settings/app_config_cubit.h"
#include "features/meeting_screen/ui/meeting_prompt_dialogs.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/domain/wire/room_codec.h"
#include "features/meeting_session/state/alerts_bloc.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

Q_LOGGING_CATEGORY(lcRoomEvents, "kelvara.room.events", QtInfoMsg)

namespace media = platform::media;
using models::AlertType;
using platform::media::MediaRoom;

// The room is taken by value so that the coroutine holds it alive while it waits, even if the
// meeting drops it meanwhile. A failure is only logged.
QCoro::Task<> turnOnMicrophone(std::shared_ptr<media::MediaRoom> room)
{
    auto enabling = room->setMicrophoneEnabled(true);
    if (const auto enabled = co_await enabling; !enabled)
        qCWarning(lcRoomEvents).noquote()
            << "[RoomScreenController] microphone:" << toText(enabled.error());
}

} // namespace

// Sends each event to the handler for its type. The last lambda takes every type not named above
// it, so a newly added event is silently ignored until it gets its own line. The sub-room flag
// matters only to data messages and disconnects; the other handlers treat both rooms alike.
void RoomScreenController::handleRoomEvents(const media::RoomEvent &roomEvent, bool fromSubRoom)
{
    qCDebug(lcRoomEvents).noquote() << "_handleRoomEvents" << toText(roomEvent);
    std::visit(
        overloaded{
            [this](const media::ParticipantConnected &e) {
                notifyParticipantJoined(e.participant);
            },
            [this](const media::ParticipantDisconnected &e) {
                notifyParticipantLeft(e.participant);
            },
            [this](const media::ParticipantMetadataChanged &e) { notifyHandRaised(e); },
            [this, fromSubRoom](const media::DataReceived &e) {
                handleRoomDataMessage(e.message, fromSubRoom);
            },
            [this](const media::RoomReconnecting &) { show(reconnectingNotice(language())); },
            [this](const media::ReconnectAttemptStarted &e) {
                show(reconnectAttemptNotice(language(), e.attempt, e.maxAttempts));
            },
            [this](const media::RoomReconnected &) { show(connectionRestoredNotice(language())); },
            [this, fromSubRoom](const media::RoomDisconnected &e) {
                handleRoomDisconnected(e.reason, fromSubRoom);
            },
            [](const auto &) {},
        },
        roomEvent);
}

// Needs a participant, an alerts holder and notifications turned on; otherwise nothing happens.
// The metadata decides the kind of alert, so someone still waiting is announced as being in the
// waiting room and not as having joined.
void RoomScreenController::notifyParticipantJoined(const media::ParticipantPtr &participant)
{
    if (!participant || !m_services.alerts || !m_services.settings->state().notificationsEnabled)
        return;
    const auto meta = readParticipantMeta(*participant);
    // Without readable metadata there is nobody to name in the alert, so it is logged and dropped.
    if (!meta) {
        qCWarning(lcRoomEvents).noquote()
            << "[RoomScreenController] joined:" << toText(meta.error());
        return;
    }
    m_services.alerts->add(models::alerts_event::AddAlert{
        *meta, meta->waiting ? AlertType::joinWaitingRoom : AlertType::join});
}

void RoomScreenController::notifyParticipantLeft(const media::ParticipantPtr &participant)
{
    if (!participant || !m_services.alerts || !m_services.settings->state().notificationsEnabled)
        return;
    const auto meta = readParticipantMeta(*participant);
    if (!meta) {
        qCWarning(lcRoomEvents).noquote() << "[RoomScreenController] left:" << toText(meta.error());
        return;
    }
    m_services.alerts->add(models::alerts_event::AddAlert{*meta, AlertType::leave});
}

// Compares the raise time in the new metadata with the one before the change. None before and 1000
// now gives an alert; 1000 before and 1000 now, as when another field changed, gives none; a hand
// lowered and raised again at 2000 gives a new one. The user's own hand is never announced.
void RoomScreenController::notifyHandRaised(const media::ParticipantMetadataChanged &change)
{
    if (!change.participant || change.participant->isLocal || !m_services.alerts ||
        !m_services.settings->state().notificationsEnabled)
        return;
    const auto meta = readParticipantMeta(*change.participant);
    if (!meta) {
        qCCritical(lcRoomEvents).noquote()
            << "ParticipantMetadataUpdatedEvent. MetaModel parsing error. Reason: "
            << toText(meta.error());
        return;
    }
    // A hand that stays up is announced once, when it went up.
    if (meta->handRaisedTS && meta->handRaisedTS != handRaisedTimeIn(change.previousMetadata))
        m_services.alerts->add(models::alerts_event::AddAlert{*meta, AlertType::raiseHand});
}

void RoomScreenController::handleRoomDataMessage(const media::DataMessage &message,
                                                 bool fromSubRoom)
{
    // Reading comes first, so the handlers below only see messages that parsed; a bad one is
    // logged with its topic and sender and goes no further.
    const auto read = readRoomMessage(message);
    if (!read) {
        qCWarning(lcRoomEvents).noquote()
            << "[RoomScreenController] dropped" << message.topic.value_or(QString()) << "from"
            << message.senderIdentity << toText(read.error());
        return;
    }
    std::visit(overloaded{
                   [this](const room_message::TrackMuted &muted) {
                       // Not every source has a notice; an empty result shows nothing.
                       if (auto notice = deviceTurnedOffNotice(language(), muted.source))
                           show(*notice);
                   },
                   [this, fromSubRoom](const room_message::TurnOnDeviceRequest &request) {
                       // The request is checked against the local identity in the room it came
                       // through. With no such room, or when it names someone else, the user is
                       // not asked.
                       MediaRoom *room = roomOf(fromSubRoom);
                       const auto local = room ? room->localParticipant() : nullptr;
                       if (local && request.participantId == local->identity)
                           askToTurnOnMicrophone(fromSubRoom);
                   },
                   [this](const room_message::SubRoomsClosed &) {
                       show(subRoomsClosedNotice(language()));
                   },
                   [](const auto &) {},
               },
               *read);
}

void RoomScreenController::askToTurnOnMicrophone(bool fromSubRoom)
{
    // One request at a time: repeats while it is open ask nothing more.
    if (!m_page || m_turnOnPrompt)
        return;
    // The answer may come after this controller is gone, so the callback checks the guarded
    // pointer before it touches any member.
    m_turnOnPrompt = new TurnOnDeviceRequestDialog(
        m_page, media::TrackSource::Microphone,
        [this, alive = QPointer(this), fromSubRoom](bool yes) {
            if (!alive)
                return;
            // Cleared for a no as well as a yes, since a prompt still set here would block every
            // later request.
            m_turnOnPrompt = nullptr;
            if (!yes)
                return;
            // The room is looked up again when the user answers, because it may have closed or
            // changed while the dialog was open.
            if (MediaRoom *room = roomOf(fromSubRoom)) {
                auto *meeting = m_services.meeting;
                const auto &state = meeting->state();
                const auto &handle = fromSubRoom ? state.stateSubRoom : state.stateRoom;
                // roomOf gives a plain pointer, while the coroutine needs shared ownership. The
                // handle is used only if it holds that same room.
                if (handle.get() == room)
                    detach(turnOnMicrophone(handle.shared()), u"Room screen: microphone on"_s);
            }
        });
    m_turnOnPrompt->show();
}

// The order of the two tests matters: for a sub-room the first one ends the check, so the handled
// flag stays unset. The first end of the main room sets it, and a second one returns at once.
void RoomScreenController::handleRoomDisconnected(media::DisconnectReason reason, bool fromSubRoom)
{
    // A sub-room's end is not the meeting's: the main room's end still counts afterwards.
    if (fromSubRoom || std::exchange(m_disconnectHandled, true))
        return;
    const auto &state = m_services.meeting->state();
    const models::RoomMeta &roomMeta = currentRoomMeta(state);
    const bool closedMeeting = roomMeta.roomPrivacy == models::RoomPrivacy::zqAuth ||
                               roomMeta.roomPrivacy == models::RoomPrivacy::zqAuthInvites;
    // All three must hold. A removed guest of such a meeting goes straight to the meetings page,
    // with no notice and no feedback; a removed participant who is not a guest takes the ordinary
    // way out below.
    if (reason == media::DisconnectReason::ParticipantRemoved && closedMeeting &&
        isLocalParticipantGuest(state)) {
        if (m_navigation.guestRemoved)
            m_navigation.guestRemoved();
        if (m_navigation.openMeetings)
            m_navigation.openMeetings();
        return;
    }
    qCDebug(lcRoomEvents).noquote()
        << "Room disconnected: reason =>" << media::disconnectReasonName(reason);
    // Shown before leaving, because show() needs the page and leaving may close it.
    if (auto notice = disconnectNotice(language(), reason, roomMeta.roomType))
        show(*notice);
    leadOut(m_roomId);
}

} // namespace kelvara::room
