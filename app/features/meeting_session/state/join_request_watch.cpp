#include "features/meeting_session/state/join_request_watch.h"

#include "base/values/json_form.h"
#include "features/meeting_session/state/room_prepare_log.h"
#include "models/records/participant_meta.h"

using namespace Qt::StringLiterals;

namespace kelvara::room {

using models::RoomAdmission;
namespace media = platform::media;

JoinRequestWatch::JoinRequestWatch(media::MediaRoom &room, OnAnswer onAnswer)
    : m_room(room)
    , m_onAnswer(std::move(onAnswer))
{
    connect(&room, &media::MediaRoom::eventOccurred, this, &JoinRequestWatch::onEvent);
}

std::optional<bool> admittedByMetadata(const QString &metadata)
{
    const auto meta = readJsonText<models::ParticipantMetaModel>(metadata.toUtf8());
    if (!meta)
        return std::nullopt;
    return !meta->waiting;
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
    if (admittedByMetadata(changed->participant->metadata).value_or(false))
        answer(RoomAdmission::admitted);
}

void JoinRequestWatch::onData(const media::DataMessage &message)
{
    const QString topic = message.topic.value_or(QString());
    const bool approved = topic == u"joinRequestApproved"_s;
    if (!approved && topic != u"joinRequestRejected"_s)
        return;
    // Only the server answers join requests; anyone in the room can send these topics.
    if (!message.senderIdentity.isEmpty()) {
        qCWarning(lcRoomPrepare).noquote()
            << u"dropped %1 from participant %2"_s.arg(topic, message.senderIdentity);
        return;
    }
    answer(approved ? RoomAdmission::admitted : RoomAdmission::rejected);
}

void JoinRequestWatch::answer(RoomAdmission answer)
{
    if (m_answer != RoomAdmission::none)
        return;
    m_answer = answer;
    m_onAnswer(answer);
}

} // namespace kelvara::room
