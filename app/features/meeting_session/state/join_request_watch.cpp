/*
 * Turns the events of one media room into a single answer to a join request. Data messages and
 * changes of the local participant's metadata are read separately, and both paths end in answer(),
 * which calls the callback at most once.
 */
#include "features/meeting_session/state/join_request_watch.h"

#include "features/meeting_session/domain/wire/room_codec.h"
#include "features/meeting_session/state/room_prepare_log.h"

using namespace Qt::StringLiterals;

namespace kelvara::room {

using models::RoomAdmission;
namespace media = platform::media;

// The room is held by reference, so it must outlive the handling of its events.
JoinRequestWatch::JoinRequestWatch(media::MediaRoom &room, OnAnswer onAnswer)
    : m_room(room)
    , m_onAnswer(std::move(onAnswer))
{
    connect(&room, &media::MediaRoom::eventOccurred, this, &JoinRequestWatch::onEvent);
}

void JoinRequestWatch::onEvent(const media::RoomEvent &event)
{
    if (const auto *data = std::get_if<media::DataReceived>(&event)) {
        onData(data->message);
        return;
    }
    const auto *changed = std::get_if<media::ParticipantMetadataChanged>(&event);
    if (!changed || !changed->participant || changed->participant != m_room.localParticipant())
        return;
    // Metadata that gives no value counts as still waiting, so this path can admit but never
    // reject.
    if (admittedByMetadata(changed->participant->metadata).value_or(false))
        answer(RoomAdmission::admitted);
}

void JoinRequestWatch::onData(const media::DataMessage &message)
{
    const auto read = readRoomMessage(message);
    if (!read) {
        // Only the server answers join requests, yet anyone can send that topic: a known topic
        // that does not read is worth a line.
        if (roomTopicOf(message.topic.value_or(QString())))
            qCWarning(lcRoomPrepare).noquote() << u"dropped %1 from participant %2: %3"_s.arg(
                message.topic.value_or(QString()), message.senderIdentity, toText(read.error()));
        return;
    }
    if (const auto *heard = std::get_if<room_message::JoinRequestAnswer>(&*read))
        answer(heard->approved ? RoomAdmission::admitted : RoomAdmission::rejected);
}

void JoinRequestWatch::answer(RoomAdmission answer)
{
    if (m_answer != RoomAdmission::none)
        return;
    // Stored before the callback runs, so code called from it already sees the final answer and a
    // nested event cannot answer twice.
    m_answer = answer;
    m_onAnswer(answer);
}

} // namespace kelvara::room
