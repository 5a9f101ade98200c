/*
 * Filters a room's incoming data messages and turns accepted reactions into named records.
 * isAcceptedDataMessage comes first, judging topic, size, encoding and, for steering topics, the
 * sender; receivedReaction then reads the payload and looks at no topic itself.
 */
#include "features/meeting_session/domain/wire/room_data_messages.h"

#include "base/values/json_form.h"
#include "features/meeting_session/domain/wire/metadata_decoding.h"
#include "features/meeting_session/domain/wire/reaction_payload.h"
#include "features/meeting_session/domain/wire/server_topic_sender.h"

#include <QStringDecoder>

#include <array>

using namespace Qt::StringLiterals;

namespace kelvara::room {

namespace {

// Topics that steer the client: only the server and moderators send them.
const std::array kServerTopics{
    u"trackMuted"_s, u"requestTurnOnDevice"_s, kRemovedFromSubRoomTopic, u"closeSubRooms"_s,
    u"record"_s,     u"joinRequestApproved"_s, u"joinRequestRejected"_s};

bool isServerTopic(const QString &topic)
{
    return std::find(kServerTopics.begin(), kServerTopics.end(), topic) != kServerTopics.end();
}

bool isUtf8(const QByteArray &payload)
{
    // Stateless makes a sequence cut off at the end an error instead of keeping it for a next
    // call: "ab" followed by a lone 0xC3 byte fails.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Decoding happens on the conversion to QString, so hasError() means nothing before this line.
    [[maybe_unused]] const QString text = decoder(payload);
    return !decoder.hasError();
}

} // namespace

bool isAcceptedDataMessage(const platform::media::DataMessage &message)
{
    // Size is tested before decoding, so an oversized payload costs no decoding: 16384 bytes pass,
    // 16385 do not.
    if (!message.topic || message.payload.size() > kMaxDataMessageBytes || !isUtf8(message.payload))
        return false;
    const QString &topic = *message.topic;
    if (topic == kRoomReactionTopic)
        return true;
    if (!isServerTopic(topic))
        return false;
    return mayCarryServerTopic(message);
}

FailureOr<models::RoomReactionEntity> receivedReaction(const platform::media::DataMessage &message)
{
    if (!message.sender)
        return failureOf(JsonFormatFailure{{}, u"Reaction from an unknown sender"_s, {}});
    auto payload = decodeRoomReactionPayload(message.payload);
    if (!payload)
        return failureOf(JsonFormatFailure{{}, u"Unreadable reaction"_s, {}});
    const auto meta = decodeParticipantMeta(*message.sender);
    // Unreadable metadata does not fail the reaction; the name then falls back to the
    // participant's own.
    const QString ownName = meta ? meta->displayName : QString();
    payload->displayName = ownName.isEmpty() ? message.sender->name : ownName;
    return models::newRoomReactionEntity(*payload);
}

} // namespace kelvara::room
