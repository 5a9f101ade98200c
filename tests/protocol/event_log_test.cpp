// The event-log record: its JSON and row forms, the LogRequest built from it, and
// the send over the wire.
#include "base/values/json_form.h"
#include "protocol_fixture.h"

#include "protocol/backend/event_log/log_request_builder.h"
#include "protocol/backend/event_log/send_log_event.h"
#include "protocol/event_log/log_file_writer.h"

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

using protocol::LogEventType;
using protocol::LogModel;
using protocol::LogType;

// The half second makes lost fractions visible: 1500 ms must come out as "01.500Z" in the record's
// JSON, as 1500 in the row's, and as 1 second plus 500000000 nanoseconds in the request.
const QDateTime kOneAndAHalf = QDateTime::fromMSecsSinceEpoch(1500, Qt::UTC);

TEST(EventLogRecord, NamesReadBackAndUnknownsBecomeUnknown)
{
    EXPECT_EQ(protocol::logEventTypeName(LogEventType::participantRiseHand),
              u"participantRiseHand"_s);
    EXPECT_EQ(protocol::logEventTypeFromName(u"startSessionRooms"_s),
              LogEventType::startSessionRooms);
    EXPECT_EQ(protocol::logEventTypeFromName(u"noSuchEvent"_s), LogEventType::unknown);
    EXPECT_EQ(protocol::logTypeFromName(u"warning"_s), LogType::warning);
    EXPECT_EQ(protocol::logTypeFromName(u"fatal"_s), LogType::unknown);
    // Pins the number of event types, so adding or removing one means changing this count as well.
    EXPECT_EQ(kelvaraEnum(values::Tag<LogEventType>{}).members.size(), 122u);
}

TEST(EventLogRecord, TextJsonAndRowForms)
{
    // The id and the description are left empty to show that both are written as null and not left
    // out.
    const LogModel record{LogEventType::joinRoom, LogType::info, std::nullopt, u"u1"_s,
                          kOneAndAHalf,           std::nullopt,  u"WINDOWS"_s};
    EXPECT_TRUE(toText(record).startsWith(
        u"LogModel(eventType: LogEventType.joinRoom, type: LogType.info, id: null, userId: u1"_s))
        << toText(record).toStdString();
    const Json json = toJson(record);
    EXPECT_EQ(json["eventType"], "joinRoom");
    EXPECT_EQ(json["type"], "info");
    EXPECT_TRUE(json["id"].is_null());
    EXPECT_EQ(json["timestamp"], "1970-01-01T00:00:01.500Z");
    EXPECT_TRUE(json["description"].is_null());

    const auto row = protocol::logRowFromModel(record);
    ASSERT_TRUE(row.has_value());
    EXPECT_FALSE(row->description.has_value());
    EXPECT_EQ(row->eventType, u"joinRoom"_s);
    // The row's JSON holds the time as milliseconds since the epoch, where the record's JSON above
    // holds ISO text.
    EXPECT_EQ(toJson(*row)["timestamp"], 1500);
    // Reading the row's own JSON back must give an equal row, so no field may be lost on the way,
    // an empty description included.
    EXPECT_EQ(readJson<protocol::LogSqlModel>(toJson(*row)), *row);

    // Neither "gone" nor "loud" is a known name. The row is still read, with both enums set to
    // unknown and its id kept. A row has no user agent field, so that of the record stays empty.
    const protocol::LogSqlModel stored{7, u"u1"_s, kOneAndAHalf, u"x"_s, u"gone"_s, u"loud"_s};
    const LogModel back = protocol::logModelFromRow(stored);
    EXPECT_EQ(back.eventType, LogEventType::unknown);
    EXPECT_EQ(back.type, LogType::unknown);
    EXPECT_EQ(back.id, 7);
    EXPECT_FALSE(back.userAgent.has_value());
    EXPECT_FALSE(protocol::logRowFromModel(LogModel{}).has_value()); // no user id or time
}

// Two writers must agree byte for byte: appendLogRowJson(), which works on raw UTF-8 text, and the
// longer way through LogSqlModel and LogModel. A change to the JSON of one has to be made in the
// other too.
TEST(EventLogRecord, TheExportWritesEachRowAsTheRecordsOwnText)
{
    struct Stored {
        std::optional<qint64> id;
        QString userId;
        qint64 seconds;
        std::optional<QString> description;
        QString eventType;
        QString type;
    };
    // The rows cover what could set the writers apart: characters that need escaping, text outside
    // ASCII, a missing id, a null against an empty description, unknown names, and a time before
    // 1970 (-86400 is one day before the epoch).
    const Stored rows[] = {
        {1, u"u1"_s, 1'767'225'600, u"Rooms fetched, skip 20"_s, u"fetchRoomsHistory"_s, u"info"_s},
        {2, u"u1"_s, 1'767'225'600, std::nullopt, u"joinRoom"_s, u"error"_s}, // the second again
        {3, u""_s, 1, u"\"quoted\" \\ back\nline\ttab\x01\x1f\x7f"_s, u"gone"_s, u"loud"_s},
        {std::nullopt, u"Ёлка 🎄"_s, 1'767'225'601, u"Отзыв: «хорошо»"_s, u"sendFeedback"_s,
         u"warning"_s},
        {4, u"u2"_s, -86'400, u""_s, u""_s, u""_s},
    };
    for (const auto &row : rows) {
        // These byte arrays are named because view() only points into them; views of temporaries
        // would dangle by the time the row is written.
        const QByteArray userId = row.userId.toUtf8();
        const QByteArray description = row.description.value_or(QString()).toUtf8();
        const QByteArray eventType = row.eventType.toUtf8();
        const QByteArray type = row.type.toUtf8();
        const auto view = [](const QByteArray &bytes) {
            return std::string_view(bytes.constData(), std::size_t(bytes.size()));
        };
        // Null and empty descriptions give the same empty bytes above, so the optional of the row
        // itself decides whether a view is passed.
        const core::LogRowText text{
            row.id,          view(userId),
            row.seconds,     row.description ? std::optional(view(description)) : std::nullopt,
            view(eventType), view(type)};
        // What Qt's query of the same row reads.
        const protocol::LogSqlModel model{
            row.id,          row.userId,    QDateTime::fromSecsSinceEpoch(row.seconds),
            row.description, row.eventType, row.type};
        // The text already in the buffer must survive, which shows that the writer appends and
        // does not replace.
        QByteArray written = "before ";
        protocol::appendLogRowJson(written, text);
        EXPECT_EQ(written,
                  "before " +
                      protocol::logModelToJsonText(protocol::logModelFromRow(model)).toUtf8())
            << row.id.value_or(-1);
    }
}

TEST(EventLogRecord, LogRequestFields)
{
    LogModel record{LogEventType::closeRoom,
                    LogType::error,
                    std::nullopt,
                    u"u1"_s,
                    kOneAndAHalf,
                    std::nullopt,
                    std::nullopt};
    auto bare = protocol::buildLogRequest(record);
    EXPECT_EQ(bare.eventtype(), "closeRoom");
    EXPECT_EQ(bare.type(), "error");
    EXPECT_EQ(bare.timestamp().seconds(), 1);
    EXPECT_EQ(bare.timestamp().nanos(), 500000000);
    // 0x12 is the tag of field 2 with a length-delimited value: (2 << 3) | 2 = 18. The search
    // covers the whole message, so the values used here must not hold that byte themselves, as the
    // length of an 18-character string would.
    EXPECT_EQ(bare.SerializeAsString().find('\x12'), std::string::npos); // no field 2
    EXPECT_TRUE(bare.useragent().empty());

    record.description = u"Failed to close room: X"_s;
    record.userAgent = u"linux"_s;
    auto full = protocol::buildLogRequest(record);
    EXPECT_EQ(full.description(), "Failed to close room: X");
    // The record's own "linux" is not sent. A record with a user agent goes out with the
    // platform's name, while one without leaves the field empty, as above.
    EXPECT_EQ(full.useragent(), "WINDOWS");

    // The nanoseconds of a protobuf Timestamp count forwards and may not be negative, so seconds
    // round down: -1.5 s becomes -2 s plus 500000000 ns.
    const auto before = protocol::protoTimestampFromDateTime(QDateTime::fromMSecsSinceEpoch(-1500));
    EXPECT_EQ(before.seconds(), -2);
    EXPECT_EQ(before.nanos(), 500000000);
}

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class SendLogEventTest : public ProtocolFixture {};

TEST_F(SendLogEventTest, ARecordReachesTheBackendAndAFailureIsUnexpected)
{
    protocol::SendLogEventUseCase send(calls());
    const LogModel record{
        LogEventType::kickParticipant, LogType::info, std::nullopt, u"u1"_s, kOneAndAHalf,
        u"Participant kicked"_s,       u"WINDOWS"_s};
    ASSERT_TRUE(run(send.call(record)).has_value());
    {
        // The inner scope releases the mutex before the next call reaches the backend.
        std::lock_guard lock(state().mutex);
        ASSERT_EQ(state().logEvents.size(), 1u);
        EXPECT_EQ(state().logEvents[0].eventtype(), "kickParticipant");
        EXPECT_EQ(state().logEvents[0].useragent(), "WINDOWS");
    }
    backend::Fault down;
    down.code = grpc::StatusCode::UNAVAILABLE;
    // The fault is tied to the path of LogEvent, so the same record that was just accepted now
    // fails. The failure comes back as a value in the result.
    faults().set(protocol::rpc::RoomManagerService::LogEvent::path, down);
    auto failed = run(send.call(record));
    ASSERT_FALSE(failed.has_value());
    EXPECT_TRUE(failed.error().is<UnexpectedFailure>());
}

} // namespace
} // namespace kelvara::testing
