/*
 * Turns the metadata text of a participant or a room into its record, in two stages: the JSON is
 * read into a wire model, which is then converted to the record the program uses. The overloads
 * taking a participant or room just fetch the text, and failures travel back as values.
 */
#include "features/meeting_session/domain/wire/metadata_decoding.h"

#include "base/time/wall_clock.h"
#include "base/values/json_form.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace kelvara::room {

namespace {
Q_LOGGING_CATEGORY(lcRoomMeta, "kelvara.room.meta", QtInfoMsg)

template <class T> FailureOr<T> readMetadataText(const QByteArray &text)
{
    // Bytes are counted after the conversion to UTF-8: 32769 two-byte letters make 65538 bytes and
    // are refused, while exactly 65536 bytes pass.
    if (text.size() > kMaxMetadataBytes)
        return failureOf(JsonFormatFailure{{}, u"Metadata text too long"_s, {}});
    return readJsonText<T>(text);
}
} // namespace

models::RoomMeta emptyRoomMeta()
{
    // The clock is read once, so that both start fields describe the same instant.
    const QDateTime now = wallClockNow();
    models::RoomMeta meta;
    meta.startTS = now.toSecsSinceEpoch();
    meta.startDate = now.toLocalTime();
    return meta;
}

FailureOr<models::ParticipantMeta>
decodeParticipantMeta(const platform::media::Participant &participant)
{
    return decodeParticipantMetaText(participant.metadata);
}

FailureOr<models::ParticipantMeta> decodeParticipantMetaText(const QString &text)
{
    // Empty text is not valid JSON, so it has to be caught before the parser.
    if (text.isEmpty())
        return models::ParticipantMeta{};
    const auto model = readMetadataText<models::ParticipantMetaModel>(text.toUtf8());
    if (!model)
        return failureOf(model.error());
    return models::toParticipantMeta(*model);
}

FailureOr<models::RoomMeta> decodeRoomMetadata(const platform::media::MediaRoom &room)
{
    return decodeRoomMetadataText(room.metadata());
}

FailureOr<models::RoomMeta> decodeRoomMetadataText(const QString &text)
{
    qCDebug(lcRoomMeta).noquote() << "roomMetadata" << (text.isEmpty() ? u"null"_s : text);
    if (text.isEmpty())
        return emptyRoomMeta();
    const auto model = readMetadataText<models::RoomMetaModel>(text.toUtf8());
    if (!model)
        return failureOf(model.error());
    qCDebug(lcRoomMeta).noquote() << "room_meta_model - fromJson" << toText(*model);
    return models::toRoomMeta(*model);
}

} // namespace kelvara::room
