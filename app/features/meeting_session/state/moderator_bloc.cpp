/*
 * Carries out moderator events by finding the target participant in the rooms the meeting follows
 * now, then asking the backend or sending a data message through the target's room. Handlers that
 * send a request share one pattern: build a key naming it, claim the key, await the answer, and
 * free the key so the same request can go again. After such an await they check the emitter first,
 * and once it is done they return without touching the bloc's members. Ban list loads use their
 * own two sets instead, so that repeated asks for one room merge into a single reload.
 */
#include "features/meeting_session/state/moderator_bloc.h"

#include "base/state/failure_or_task.h"
#include "features/meeting_session/domain/wire/room_codec.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

Q_LOGGING_CATEGORY(lcModerator, "kelvara.room.moderator", QtInfoMsg)

namespace event = models::moderator_event;
namespace media = platform::media;

// The bar keeps neighbouring parts apart, so `kick`, `r1`, `p1` gives `kick|r1|p1`. The first part
// names the action, so a kick and a mute of one participant never block each other.
QString keyOf(std::initializer_list<QString> parts)
{
    return QStringList(parts).join(u'|');
}

// Commas keep the list a single part of the outer key: granting permissions whose numbers are 2
// and 5 gives `give,2,5`, and the whole key becomes `give,2,5|r1|p1`. The order counts, so the
// same permissions listed the other way round are taken for another request.
QString permissionsKey(const PermissionChange &change)
{
    QStringList parts{change.grant ? u"give"_s : u"remove"_s};
    for (const auto permission : change.permissions)
        parts.append(QString::number(int(permission)));
    return parts.join(u',');
}

} // namespace

ModeratorBloc::ModeratorBloc(ModeratorUseCases useCases, QObject *parent)
    : StateHolder(models::ModeratorState{}, parent)
    , m_useCases(useCases)
{
    on<event::ToggleMicrophone>(&ModeratorBloc::onToggleMicrophone);
    on<event::ToggleCamera>(&ModeratorBloc::onToggleCamera);
    on<event::ToggleScreenShare>(&ModeratorBloc::onToggleScreenShare);
    on<event::Kicked>(&ModeratorBloc::onKick);
    on<event::Banned>(&ModeratorBloc::onBan);
    on<event::GetBanList>(&ModeratorBloc::onGetBanList);
    // The mute events share one handler; the lambdas add the track source, which the handler takes
    // as an argument. The participant is passed on by reference into the event.
    on<event::MuteMicrophone>([this](const event::MuteMicrophone &e, Emitter emit) {
        return onMuteTrack(e.participant, media::TrackSource::Microphone, std::move(emit));
    });
    on<event::MuteCamera>([this](const event::MuteCamera &e, Emitter emit) {
        return onMuteTrack(e.participant, media::TrackSource::Camera, std::move(emit));
    });
    on<event::MuteScreenShare>([this](const event::MuteScreenShare &e, Emitter emit) {
        return onMuteTrack(e.participant, media::TrackSource::ScreenShareVideo, std::move(emit));
    });
    on<event::CloseRoom>(&ModeratorBloc::onCloseRoom);
    on<event::ToggleModerator>(&ModeratorBloc::onToggleModerator);
    on<event::RequestTurnOnDevice>(&ModeratorBloc::onRequestTurnOnDevice);
    on<event::ToggleSpeaker>(&ModeratorBloc::onToggleSpeaker);
    on<event::ToggleListener>(&ModeratorBloc::onToggleListener);
}

void ModeratorBloc::followRooms(MeetingRooms rooms)
{
    m_rooms = std::move(rooms);
}

std::optional<ModerationTarget>
ModeratorBloc::targetOf(const models::MediaParticipant &participant) const
{
    // Without a room source there is no target, and the handlers that need one end quietly.
    // Otherwise the source is called for each lookup, so a change of sub-room is seen by the next
    // event.
    if (!m_rooms)
        return std::nullopt;
    return moderationTargetOf(m_rooms(), participant.get());
}

bool ModeratorBloc::claim(const QString &key)
{
    // A caller that gets true must remove the key once the answer is in; a key left behind would
    // refuse that request from then on.
    if (m_inFlight.contains(key))
        return false;
    m_inFlight.insert(key);
    return true;
}

QCoro::Task<> ModeratorBloc::changePermissions(const models::MediaParticipant &participant,
                                               PermissionChange change, Emitter emit)
{
    const auto target = targetOf(participant);
    if (!target)
        co_return;
    const QString key = keyOf({permissionsKey(change), target->roomId, target->participantId});
    if (!claim(key))
        co_return;
    const models::PermissionsParams params{target->roomId, target->participantId,
                                           change.permissions};
    // Both branches take the same parameters, so only the direction of the change picks the use
    // case.
    auto request = change.grant ? m_useCases.givePermissions.call(params)
                                : m_useCases.removePermissions.call(params);
    const auto changed = co_await request;
    if (emit.isDone())
        co_return;
    // Freed before the result is looked at, so a failed change can be tried again at once.
    m_inFlight.remove(key);
    if (!changed)
        emit.raise(models::moderator_effect::RequestFailed{changed.error()});
}

QCoro::Task<> ModeratorBloc::onToggleMicrophone(const event::ToggleMicrophone &e, Emitter emit)
{
    // The event carries the current state, from which the helper works out the change. The camera
    // and screen share toggles below differ only in that helper.
    auto change = changePermissions(e.participant, microphoneChange(e.isMicEnabled), emit);
    co_await change;
}

QCoro::Task<> ModeratorBloc::onToggleCamera(const event::ToggleCamera &e, Emitter emit)
{
    auto change = changePermissions(e.participant, cameraChange(e.isCamEnabled), emit);
    co_await change;
}

QCoro::Task<> ModeratorBloc::onToggleScreenShare(const event::ToggleScreenShare &e, Emitter emit)
{
    auto change = changePermissions(e.participant, screenShareChange(e.isScreenShared), emit);
    co_await change;
}

QCoro::Task<> ModeratorBloc::onToggleModerator(const event::ToggleModerator &e, Emitter emit)
{
    // The owner's rights are never changed.
    if (!e.participant || e.participant->identity == e.roomMeta.ownerId)
        co_return;
    // No change for this room type and role means that nothing is sent.
    const auto change = moderatorChange(e.roomMeta.roomType, e.isModerator);
    if (!change)
        co_return;
    auto changed = changePermissions(e.participant, *change, emit);
    co_await changed;
}

QCoro::Task<> ModeratorBloc::onToggleSpeaker(const event::ToggleSpeaker &e, Emitter emit)
{
    // One after the other: a grant racing the removal could be undone by it at the server.
    for (auto &change : speakerChanges(e.isModerator)) {
        // Each change has its own key and reports its own failure. A failed one does not stop the
        // loop, so the next is still sent.
        auto request = changePermissions(e.participant, std::move(change), emit);
        co_await request;
        if (emit.isDone())
            co_return;
    }
}

QCoro::Task<> ModeratorBloc::onToggleListener(const event::ToggleListener &e, Emitter emit)
{
    auto change = changePermissions(e.participant, listenerChange(), emit);
    co_await change;
}

QCoro::Task<> ModeratorBloc::onRequestTurnOnDevice(const event::RequestTurnOnDevice &e,
                                                   Emitter emit)
{
    // A listener first gets the right to speak, then the same ask as anyone else.
    if (!e.isHavePermissions) {
        // This returns no outcome: a failed grant raises its effect, and the ask below is still
        // made.
        auto granted = changePermissions(e.participant, microphoneGrant(), emit);
        co_await granted;
        if (emit.isDone())
            co_return;
    }
    // Looked up only after the grant, since the followed rooms may have changed during the wait.
    // The event is read again here, so it must outlive that wait.
    const auto target = targetOf(e.participant);
    if (!target || !target->room->localParticipant())
        co_return;
    const QString key = keyOf({u"turnOn"_s, target->roomId, target->participantId});
    if (!claim(key))
        co_return;
    auto message = writeTurnOnDeviceRequest(target->participantId);
    // The ask travels as a data message in the room, not through the backend, and a failure is
    // only logged.
    auto sent = target->room->publishData(std::move(message.payload), std::move(message.options));
    const auto result = co_await sent;
    if (emit.isDone())
        co_return;
    m_inFlight.remove(key);
    if (!result)
        qCWarning(lcModerator).noquote()
            << "requestTurnOnDevice not sent:" << toText(result.error());
}

QCoro::Task<> ModeratorBloc::onMuteTrack(const models::MediaParticipant &participant,
                                         media::TrackSource source, Emitter emit)
{
    const auto target = targetOf(participant);
    if (!target)
        co_return;
    // With no publication to mute for this source, there is nothing to ask the backend.
    const auto publication = mutablePublicationOf(*participant.get(), source);
    if (!publication)
        co_return;
    // The track's sid is part of the key, so muting the microphone and the camera of one
    // participant can run side by side, while a second click on the same track is dropped.
    const QString key = keyOf({u"mute"_s, target->roomId, target->participantId, publication->sid});
    if (!claim(key))
        co_return;
    // The room is the meeting's: it is not kept alive for the answer.
    const std::weak_ptr<media::MediaRoom> room = target->room;
    auto request = m_useCases.muteParticipantTrack.call(
        {target->roomId, target->participantId, publication->sid});
    const auto muted = co_await request;
    if (emit.isDone())
        co_return;
    m_inFlight.remove(key);
    if (!muted) {
        emit.raise(models::moderator_effect::RequestFailed{muted.error()});
        co_return;
    }
    const auto stillThere = room.lock();
    if (!stillThere || !stillThere->localParticipant())
        co_return;
    // The room is told only after the backend has confirmed the mute. The key is already free by
    // now, and a failed message does not undo the mute.
    auto message = writeTrackMuted(publication->source, target->participantId);
    auto sent = stillThere->publishData(std::move(message.payload), std::move(message.options));
    const auto result = co_await sent;
    if (!result && !emit.isDone())
        qCWarning(lcModerator).noquote() << "trackMuted not sent:" << toText(result.error());
}

QCoro::Task<> ModeratorBloc::onKick(const event::Kicked &e, Emitter emit)
{
    const auto target = targetOf(e.participant);
    if (!target)
        co_return;
    const QString key = keyOf({u"kick"_s, target->roomId, target->participantId});
    if (!claim(key))
        co_return;
    auto request = m_useCases.kickParticipant.call({target->roomId, target->participantId});
    const auto kicked = co_await request;
    if (emit.isDone())
        co_return;
    m_inFlight.remove(key);
    if (!kicked)
        emit.raise(models::moderator_effect::RequestFailed{kicked.error()});
}

QCoro::Task<> ModeratorBloc::onBan(const event::Banned &e, Emitter emit)
{
    // The ids come from the event and no target is looked up, so a ban can also be set or lifted
    // for someone who is in none of the followed rooms.
    if (e.roomId.isEmpty() || e.participantId.isEmpty())
        co_return;
    // The direction is in the key, so lifting a ban is not mistaken for a repeat of setting it.
    const QString key =
        keyOf({u"ban"_s, e.roomId, e.participantId, e.ban ? u"true"_s : u"false"_s});
    if (!claim(key))
        co_return;
    // Counted only after the claim, so each answer handled takes back exactly one. With three bans
    // under way in a room the answers bring the count to 2, 1 and 0, and only the last goes on to
    // reload the list.
    ++m_bansInFlight[e.roomId];
    auto request = m_useCases.setParticipantBan.call({e.roomId, e.participantId, e.ban});
    const auto banned = co_await request;
    if (emit.isDone())
        co_return;
    m_inFlight.remove(key);
    // Raised for success as well, then with no failure in it.
    emit.raise(models::moderator_effect::BanAnswered{
        e.roomId, e.participantId, e.ban,
        banned ? std::nullopt : std::optional<Failure>(banned.error())});
    // Whatever the answer: bans of a burst are reloaded once, when the last one is answered.
    if (--m_bansInFlight[e.roomId] > 0)
        co_return;
    m_bansInFlight.remove(e.roomId);
    add(event::GetBanList{e.roomId});
}

QCoro::Task<> ModeratorBloc::onGetBanList(const event::GetBanList &e, Emitter emit)
{
    if (e.roomId.isEmpty())
        co_return;
    // An ask during a load only leaves a mark, as the running request may have been answered
    // before the latest ban. Three asks during one load still make one further load.
    if (m_loadingBanLists.contains(e.roomId)) {
        m_banListsAskedAgain.insert(e.roomId);
        co_return;
    }
    m_loadingBanLists.insert(e.roomId);
    do {
        auto request = m_useCases.getBanList.call({e.roomId});
        const auto list = co_await request;
        if (emit.isDone())
            co_return;
        if (list) {
            // A fresh list also clears the error of an earlier load.
            emit(models::ModeratorState{*list, std::nullopt});
        } else {
            qCDebug(lcModerator).noquote()
                << u"Moderator bloc. GetBanListError. Reason: "_s + toText(list.error());
            // The list shown stays; the ban list tells why it may be out of date.
            emit(models::ModeratorState{state().bannedUsers, list.error()});
        }
    } while (m_banListsAskedAgain.remove(e.roomId));
    // The loop ends by testing and clearing the mark in one step, and nothing is awaited between
    // that and this line, so an ask cannot slip in unnoticed.
    m_loadingBanLists.remove(e.roomId);
}

QCoro::Task<> ModeratorBloc::onCloseRoom(const event::CloseRoom &e, Emitter emit)
{
    if (e.roomId.isEmpty())
        co_return;
    const QString key = keyOf({u"close"_s, e.roomId});
    if (!claim(key))
        co_return;
    auto request = m_useCases.closeRoom.call({e.roomId});
    const auto closed = co_await request;
    if (emit.isDone())
        co_return;
    m_inFlight.remove(key);
    // Success raises nothing here; a failure has its own effect, apart from the general one for
    // failed requests.
    if (!closed)
        emit.raise(models::moderator_effect::CloseRoomFailed{closed.error()});
}

} // namespace kelvara::room
