/*
 * Reduces a media room's signals to one admission answer. The watch owns a session that reads the
 * room, onSignal derives a verdict from two kinds of signal, and answer stores the first verdict
 * and reports it once.
 */
#include "features/meeting_session/state/prejoin/join_request_watch.h"

#include "features/meeting_session/domain/wire/room_codec.h"

namespace kelvara::room {

using models::RoomAdmission;
namespace media = platform::media;

JoinRequestWatch::JoinRequestWatch(std::shared_ptr<media::MediaRoom> room, OnAnswer onAnswer)
    : m_onAnswer(std::move(onAnswer))
{
    // Connected before the session follows the room, so a signal raised while it starts is heard.
    connect(&m_session, &MeetingSession::signalled, this, &JoinRequestWatch::onSignal);
    m_session.followMainRoom(std::move(room));
}

void JoinRequestWatch::onSignal(const RoomSignal &roomSignal)
{
    if (const auto *answered = std::get_if<room_signal::JoinRequestAnswered>(&roomSignal)) {
        answer(answered->approved ? RoomAdmission::admitted : RoomAdmission::rejected);
        return;
    }
    const auto *changed = std::get_if<room_signal::ParticipantUpdated>(&roomSignal);
    if (changed && changed->participant && changed->participant->isLocal &&
        admittedByMetadata(changed->participant->metadata).value_or(false))
        answer(RoomAdmission::admitted);
}

void JoinRequestWatch::answer(RoomAdmission answer)
{
    if (m_answer != RoomAdmission::none)
        return;
    // Stored before the callback, which may read answer().
    m_answer = answer;
    m_onAnswer(answer);
}

} // namespace kelvara::room
