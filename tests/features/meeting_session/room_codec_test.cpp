// The media room's wire: topics and who may send them, payloads read and written, metadata.
#include "features/meeting_session/domain/wire/room_codec.h"

#include "features/meeting_session/in_process_meeting.h"
#include "support/manual_clock.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

namespace media = platform::media;
namespace message = room_message;
using models::ParticipantMeta;
using models::ReactionType;
using models::RoomReactionPayload;

// Checks the codec in both directions: topic names and sender rules, messages read from several
// kinds of sender, messages written and read back, and the metadata of rooms and participants.
// Most tests are tables of rows run through one loop, with the row's name printed on failure. The
// helpers build a DataMessage from a Sender and a payload, and outcome turns the result into text
// so that a refusal and a message compare alike. Only the first metadata test needs a running
// in-process meeting; the others work on plain values.
const QString kModeratorMeta =
    uR"({"permissions": ["ROOM_PERMISSION_MODIFY_PERMISSIONS", "ROOM_PERMISSION_MODERATE_ROOM"]})"_s;

// Builds a participant that no room knows, with just the three fields set that the tests vary; the
// rest keep their defaults.
media::ParticipantPtr participant(const QString &identity, const QString &name,
                                  const QString &metadata)
{
    auto p = std::make_shared<media::Participant>();
    p->identity = identity;
    p->name = name;
    p->metadata = metadata;
    return p;
}

// Who a message comes from: the server (no identity), listed participants, and one the room
// does not list.
struct Sender {
    const char *who;
    QString identity;
    media::ParticipantPtr participant;
};
const Sender kServer{"server", {}, nullptr};
// Uses kModeratorMeta while it is initialised, so that constant has to stay above it: globals in
// one file are set up in the order they are written.
const Sender kModerator{"moderator", u"mod"_s, participant(u"mod"_s, u"Mod"_s, kModeratorMeta)};
// The metadata name and the participant name differ on purpose of the lookup: "Bob" shows the
// first was used, "Bob B." the second.
const Sender kBob{"bob", u"bob"_s,
                  participant(u"bob"_s, u"Bob B."_s, uR"({"displayName": "Bob"})"_s)};
// Unreadable metadata gives no rights and no display name, yet the participant itself is still
// listed.
const Sender kEve{"eve, unreadable metadata", u"eve"_s,
                  participant(u"eve"_s, u"Eve"_s, u"not json"_s)};
// Has an identity but no participant, which sets it apart from the server, where both are missing.
const Sender kGhost{"ghost, not listed", u"ghost"_s, nullptr};

// Copies both halves of the sender, since an absent participant alone does not tell the server
// from an unlisted one.
media::DataMessage from(const Sender &sender, std::optional<QString> topic, QByteArray payload)
{
    media::DataMessage m;
    m.payload = std::move(payload);
    m.topic = std::move(topic);
    m.sender = sender.participant;
    m.senderIdentity = sender.identity;
    return m;
}

// A read as the text of its message, or "failure": readable when a row fails.
QString outcome(const FailureOr<RoomMessage> &read)
{
    return read ? toText(*read) : u"failure"_s;
}

// JSON allows spaces after the value, so the text keeps its meaning while its length hits a limit
// exactly. The size is expected to be no smaller than the text.
QByteArray padded(const QByteArray &text, qsizetype size)
{
    return text + QByteArray(size - text.size(), ' ');
}

TEST(RoomTopics, EveryTopicHasItsWireNameAndSenderRule)
{
    const struct {
        RoomTopic topic;
        QString wire;
        TopicSender sender;
    } rows[] = {
        {RoomTopic::roomReaction, u"roomReaction"_s, TopicSender::anyone},
        {RoomTopic::removedFromSubRoom, u"removedFromSubRoom"_s, TopicSender::serverOrModerator},
        {RoomTopic::trackMuted, u"trackMuted"_s, TopicSender::serverOrModerator},
        {RoomTopic::requestTurnOnDevice, u"requestTurnOnDevice"_s, TopicSender::serverOrModerator},
        {RoomTopic::closeSubRooms, u"closeSubRooms"_s, TopicSender::serverOrModerator},
        {RoomTopic::record, u"record"_s, TopicSender::serverOrModerator},
        {RoomTopic::joinRequestApproved, u"joinRequestApproved"_s, TopicSender::server},
        {RoomTopic::joinRequestRejected, u"joinRequestRejected"_s, TopicSender::server},
    };
    ASSERT_EQ(values::enumWireMembers<RoomTopic>().size(), std::size(rows))
        << "a new topic is pinned here";
    // The name is checked both ways, from topic to wire and back, so two topics can't share a name
    // unnoticed.
    for (const auto &row : rows) {
        EXPECT_EQ(topicName(row.topic), row.wire);
        EXPECT_EQ(roomTopicOf(row.wire), row.topic) << row.wire.toStdString();
        EXPECT_EQ(senderOf(row.topic), row.sender) << row.wire.toStdString();
    }
    // Names match exactly: an empty name, another case or a trailing space finds no topic.
    for (const QString &unknown : {u""_s, u"TrackMuted"_s, u"somethingElse"_s, u"trackMuted "_s})
        EXPECT_EQ(roomTopicOf(unknown), std::nullopt) << unknown.toStdString();
}

// Crosses seven topics with five senders. Reactions are left out because anyone may send them;
// they have their own test below.
TEST(RoomMessages, EachTopicReadsOnlyFromTheSendersItsRuleAllows)
{
    const struct {
        QString topic;
        // Some topics carry no information in the payload and read from empty text or an empty
        // object, while trackMuted takes a bare word and not JSON.
        QByteArray payload;
        RoomMessage read;
        TopicSender rule;
    } rows[] = {
        {u"removedFromSubRoom"_s, "", message::RemovedFromSubRoom{},
         TopicSender::serverOrModerator},
        {u"trackMuted"_s, "camera", message::TrackMuted{media::TrackSource::Camera},
         TopicSender::serverOrModerator},
        {u"requestTurnOnDevice"_s, R"({"participantId":"ann"})",
         message::TurnOnDeviceRequest{u"ann"_s}, TopicSender::serverOrModerator},
        {u"closeSubRooms"_s, "", message::SubRoomsClosed{}, TopicSender::serverOrModerator},
        {u"record"_s, "{}", message::Record{}, TopicSender::serverOrModerator},
        {u"joinRequestApproved"_s, "{}", message::JoinRequestAnswer{true}, TopicSender::server},
        {u"joinRequestRejected"_s, "{}", message::JoinRequestAnswer{false}, TopicSender::server},
    };
    for (const auto &row : rows) {
        for (const Sender *sender : {&kServer, &kModerator, &kBob, &kEve, &kGhost}) {
            // The server passes for each of these rows and the moderator only where the rule names
            // one. For joinRequestApproved this means that the server is read and the moderator
            // gets a failure like Bob.
            const bool allowed = sender == &kServer || (sender == &kModerator &&
                                                        row.rule == TopicSender::serverOrModerator);
            EXPECT_EQ(outcome(readRoomMessage(from(*sender, row.topic, row.payload))),
                      allowed ? toText(row.read) : u"failure"_s)
                << row.topic.toStdString() << " from " << sender->who;
        }
    }
}

TEST(RoomMessages, AReactionIsNamedAfterItsSenderNotItsPayload)
{
    // The payload is valid and claims another name, so a reader that trusted it would show
    // "Mallory" in each row.
    const QByteArray mallory =
        R"({"displayName":"Mallory","reactionType":"REACTION_TYPE_LIKE","xPos":0.5})";
    // Only the name varies; the type and the position 0.5 must come through from the payload
    // unchanged.
    const auto reaction = [](const QString &name) {
        return toText(RoomMessage{message::Reaction{{name, ReactionType::like, 0.5}}});
    };
    const struct {
        const Sender &sender;
        QString read;
    } rows[] = {
        {kBob, reaction(u"Bob"_s)},
        {kModerator, reaction(u"Mod"_s)}, // no display name: the participant's name
        {kEve, reaction(u"Eve"_s)},
        {kServer, u"failure"_s}, // nobody to name it after
        {kGhost, u"failure"_s},
    };
    for (const auto &row : rows)
        EXPECT_EQ(outcome(readRoomMessage(from(row.sender, u"roomReaction"_s, mallory))), row.read)
            << row.sender.who;
}

// Each row is sent by someone its topic accepts, so a failure comes from the topic or the payload
// and not from the sender rule.
TEST(RoomMessages, UnknownTopicsBadTextAndBadPayloadsAreFailures)
{
    const QByteArray reaction = R"({"displayName":"A","reactionType":"REACTION_TYPE_LIKE"})";
    const QByteArray turnOn = R"({"participantId":"ann"})";
    const struct {
        const char *name;
        std::optional<QString> topic;
        QByteArray payload;
        // Only whether a message comes out is compared here; what it holds is checked in the other
        // tests.
        bool taken;
    } rows[] = {
        {"no topic", std::nullopt, reaction, false},
        {"unknown topic", u"somethingElse"_s, "{}", false},
        {"reaction not UTF-8", u"roomReaction"_s, "\xff\xfe{}", false},
        {"reaction not JSON", u"roomReaction"_s, "not json", false},
        {"reaction of none", u"roomReaction"_s,
         R"({"displayName":"A","reactionType":"REACTION_TYPE_NONE"})", false},
        {"muted source not UTF-8", u"trackMuted"_s, "camer\xc3", false},
        {"muted source unknown", u"trackMuted"_s, "tuba", false},
        {"muted source as JSON", u"trackMuted"_s, R"("camera")", false},
        {"muted microphone", u"trackMuted"_s, "microphone", true},
        {"turn-on not JSON", u"requestTurnOnDevice"_s, "not json", false},
        {"turn-on id null", u"requestTurnOnDevice"_s, R"({"participantId": null})", false},
        {"turn-on id a number", u"requestTurnOnDevice"_s, R"({"participantId": 7})", false},
        {"turn-on without id", u"requestTurnOnDevice"_s, "{}", false},
        {"turn-on in a list", u"requestTurnOnDevice"_s, "[" + turnOn + "]", false},
        {"turn-on with more keys", u"requestTurnOnDevice"_s,
         R"({"participantId":"ann","trackSource":"microphone"})", true},
        {"sub-room removal not UTF-8", u"removedFromSubRoom"_s, "\xc0\xaf", false},
        {"turn-on at the cap", u"requestTurnOnDevice"_s, padded(turnOn, kMaxWireTextBytes), true},
        {"turn-on a byte over", u"requestTurnOnDevice"_s, padded(turnOn, kMaxWireTextBytes + 1),
         false},
        {"reaction past its own cap", u"roomReaction"_s,
         padded(reaction, kMaxReactionPayloadBytes + 1), false},
    };
    // Text is checked even where the payload says nothing: removedFromSubRoom reads from an empty
    // payload but fails on bytes that are not UTF-8. Unknown extra keys do no harm, as the turn-on
    // row with a trackSource shows.
    for (const auto &row : rows) {
        // Reactions need a listed participant, so they come from Bob; the rest come from the
        // server. A row without a topic compares unequal to the name and also takes the server.
        const auto sender = row.topic == u"roomReaction"_s ? kBob : kServer;
        EXPECT_EQ(readRoomMessage(from(sender, row.topic, row.payload)).has_value(), row.taken)
            << row.name;
    }
}

// Payloads are compared byte for byte, so the order of keys and the spacing are pinned along with
// the values.
TEST(RoomMessages, WhatIsWrittenIsPublishedAsSentAndReadsBack)
{
    const struct {
        const char *name;
        OutgoingDataMessage written;
        QString topic;
        QByteArray payload;
        bool reliable;
        // Only trackMuted is addressed to one identity and sent reliably. The turn-on request
        // names its participant inside the payload and leaves this list empty.
        QStringList to;
        // The participant the message is read back from, chosen to satisfy the topic's rule. For
        // the reaction it has to be Bob, because the name read is the sender's and must equal the
        // one written.
        const Sender &reader;
        RoomMessage read;
    } rows[] = {
        {"reaction",
         writeReaction({u"Bob"_s, ReactionType::clap, 0.25}),
         u"roomReaction"_s,
         R"({"displayName":"Bob","reactionType":"REACTION_TYPE_CLAP","xPos":0.25})",
         false,
         {},
         kBob,
         message::Reaction{{u"Bob"_s, ReactionType::clap, 0.25}}},
        {"track muted",
         writeTrackMuted(media::TrackSource::ScreenShareVideo, u"bob"_s),
         u"trackMuted"_s,
         "screenShareVideo",
         true,
         {u"bob"_s},
         kModerator,
         message::TrackMuted{media::TrackSource::ScreenShareVideo}},
        {"turn on",
         writeTurnOnDeviceRequest(u"bob"_s),
         u"requestTurnOnDevice"_s,
         R"({"participantId":"bob"})",
         false,
         {},
         kModerator,
         message::TurnOnDeviceRequest{u"bob"_s}},
    };
    for (const auto &row : rows) {
        const auto &options = row.written.options;
        EXPECT_EQ(options.topic, row.topic) << row.name;
        EXPECT_EQ(row.written.payload, row.payload) << row.name;
        EXPECT_EQ(options.reliable, row.reliable) << row.name;
        EXPECT_EQ(options.destinationIdentities, row.to) << row.name;
        // Plays the delivery by hand: the written topic, payload and options go straight into a
        // received message, with no room between.
        auto delivered = from(row.reader, options.topic, row.written.payload);
        delivered.reliable = options.reliable;
        delivered.destinationIdentities = options.destinationIdentities;
        EXPECT_EQ(outcome(readRoomMessage(delivered)), toText(row.read)) << row.name;
    }
}

TEST(ReactionPayload, KeepsOnlyWellFormedReactionsAndPlacesThemOnScreen)
{
    // The largest double below 1. Positions are held to the range from 0 up to but not including
    // 1, so -5 becomes 0, while 1 and 1e9 both become this value.
    const double below1 = std::nextafter(1.0, 0.0);
    const struct {
        const char *name;
        QByteArray bytes;
        bool taken;
        // Empty where the reaction has no usable position. A missing, null or text position still
        // leaves a valid reaction, whereas 1e999, NaN and Infinity spoil the whole payload.
        std::optional<double> x;
    } cases[] = {
        {"plain", R"({"displayName":"Ann","reactionType":"REACTION_TYPE_LIKE","xPos":0.25})", true,
         0.25},
        {"no position", R"({"displayName":"","reactionType":"REACTION_TYPE_SAD"})", true, {}},
        {"left of the edge", R"({"displayName":"A","reactionType":"REACTION_TYPE_FIRE","xPos":-5})",
         true, 0.0},
        {"far right", R"({"displayName":"A","reactionType":"REACTION_TYPE_FIRE","xPos":1e9})", true,
         below1},
        {"exactly one", R"({"displayName":"A","reactionType":"REACTION_TYPE_FIRE","xPos":1})", true,
         below1},
        {"overflowing",
         R"({"displayName":"A","reactionType":"REACTION_TYPE_FIRE","xPos":1e999})",
         false,
         {}},
        {"position as text",
         R"({"displayName":"A","reactionType":"REACTION_TYPE_FIRE","xPos":"0.5"})",
         true,
         {}},
        {"position null",
         R"({"displayName":"A","reactionType":"REACTION_TYPE_FIRE","xPos":null})",
         true,
         {}},
        {"NaN", R"({"displayName":"A","reactionType":"REACTION_TYPE_FIRE","xPos":NaN})", false, {}},
        {"Infinity",
         R"({"displayName":"A","reactionType":"REACTION_TYPE_FIRE","xPos":Infinity})",
         false,
         {}},
        {"bad UTF-8 in the name",
         "{\"displayName\":\"\xff\xfe\",\"reactionType\":\"REACTION_TYPE_LIKE\"}",
         false,
         {}},
        {"bad UTF-8 outside", "\xef\xbb{}", false, {}},
        {"an array", R"([{"displayName":"A","reactionType":"REACTION_TYPE_LIKE"}])", false, {}},
        {"unknown type", R"({"displayName":"A","reactionType":"REACTION_TYPE_WAVE"})", false, {}},
        {"type none", R"({"displayName":"A","reactionType":"REACTION_TYPE_NONE"})", false, {}},
        {"type as index", R"({"displayName":"A","reactionType":6})", false, {}},
        {"no type", R"({"displayName":"A"})", false, {}},
        {"name a number", R"({"displayName":7,"reactionType":"REACTION_TYPE_LIKE"})", false, {}},
        {"no name", R"({"reactionType":"REACTION_TYPE_LIKE"})", false, {}},
        {"two objects", R"({"displayName":"A","reactionType":"REACTION_TYPE_LIKE"}{})", false, {}},
        {"empty", "", false, {}},
    };
    for (const auto &c : cases) {
        const auto read = readReactionPayload(c.bytes);
        // Stops at the first mismatch, because the position below means nothing if the row was
        // wrongly taken or refused.
        ASSERT_EQ(read.has_value(), c.taken) << c.name;
        if (read) {
            // Exact comparison is right here: 0.25 and 0 have exact doubles, and the upper limit
            // is the very value computed above.
            EXPECT_EQ(read->xPos, c.x) << c.name;
        }
    }
    const auto like = readReactionPayload(
        R"({"displayName":"Ann","reactionType":"REACTION_TYPE_LIKE","xPos":0.25})");
    ASSERT_TRUE(like);
    EXPECT_EQ(like->displayName, u"Ann"_s);
    EXPECT_EQ(like->reactionType, ReactionType::like);

    // A long name is fine up to 4 KB; past it, and at a megabyte, nothing is read at all.
    const auto withName = [](qsizetype length) -> QByteArray {
        // The name is plain ASCII, so each unit of length adds exactly one byte to the payload.
        return QByteArray(R"({"reactionType":"REACTION_TYPE_LIKE","displayName":")") +
               QByteArray(length, 'n') + QByteArray("\"}");
    };
    // withName(0) measures the text around the name, 54 bytes, so 4042 letters bring the payload
    // to exactly 4096. One letter more makes 4097 and is refused.
    const QByteArray fits = withName(4096 - withName(0).size());
    ASSERT_EQ(fits.size(), 4096);
    EXPECT_TRUE(readReactionPayload(fits));
    EXPECT_FALSE(readReactionPayload(withName(4097 - withName(0).size())));
    EXPECT_FALSE(readReactionPayload(withName(qsizetype{1024} * 1024)));
}

// Goes from no metadata, through texts that can't be read, to a full record, for participants and
// for the room.
TEST(MetadataDecoding, NoTextIsTheEmptyRecordAndBadTextsAreFailures)
{
    testing::InProcessMeeting meeting;
    // Nobody has set metadata yet, so both the room and its local participant start with empty
    // text.
    const auto room = meeting.join(u"main"_s, u"ann"_s);
    {
        // The empty room record takes its start from the wall clock, so the clock is held still
        // while the expected and the read record are compared. It is gone before the waits further
        // down.
        testing::ManualClock clock;
        clock.setWallTime(QDateTime(QDate(2026, 5, 1), QTime(12, 0, 30), Qt::UTC));
        const models::RoomMeta empty = emptyRoomMeta();
        EXPECT_EQ(empty.startTS, 1'777'636'830) << "seconds, as the server writes them";
        EXPECT_EQ(empty.startDate, QDateTime::fromSecsSinceEpoch(1'777'636'830));
        // Checked on its own because QDateTime equality compares moments: the same moment in UTC
        // would pass the line above.
        EXPECT_EQ(empty.startDate.timeSpec(), Qt::LocalTime);
        EXPECT_EQ(readRoomMeta(*room), empty);
    }
    EXPECT_EQ(readParticipantMeta(*room->localParticipant()), ParticipantMeta{});

    // Needs no room, since the reader looks only at the participant it is given.
    media::Participant someone;
    someone.metadata = uR"({"displayName": "Ann", "guest": true})"_s;
    const auto decoded = readParticipantMeta(someone);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->displayName, u"Ann"_s);
    EXPECT_TRUE(decoded->guest);
    // Cut-off JSON, a list, a bare number and a field of the wrong type all give a failure; none
    // falls back to the empty record.
    for (const QString &bad : {u"{"_s, u"[]"_s, u"7"_s, uR"({"guest": "yes"})"_s}) {
        someone.metadata = bad;
        const auto failed = readParticipantMeta(someone);
        ASSERT_FALSE(failed.has_value()) << bad.toStdString();
        EXPECT_TRUE(failed.error().is<JsonFormatFailure>());
    }

    // Well-formed JSON but without the other room fields, so it is an error and the gaps are not
    // filled with defaults.
    meeting.hub.setRoomMetadata(u"main"_s, uR"({"ownerId": "ann"})"_s);
    // The change reaches the joined room through the event loop, so reading at once could still
    // find the empty text.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !room->metadata().isEmpty(); }));
    EXPECT_TRUE(readRoomMeta(*room).error().is<JsonFormatFailure>());
    meeting.hub.setRoomMetadata(
        u"main"_s,
        uR"({"ownerId": "ann", "roomType": "ROOM_TYPE_WEBINAR", "roomPrivacy": "ROOM_PRIVACY_FREE",
             "permanent": false, "startTS": 1700000000.7})"_s);
    // Waits for a key that only the new text has; the metadata is already non-empty, so the
    // earlier condition would hold at once and the old text would be read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return room->metadata().contains(u"startTS"_s); }));
    const auto read = readRoomMeta(*room);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->ownerId, u"ann"_s);
    EXPECT_EQ(read->roomType, models::RoomType::webinar);
    // The fraction is dropped and not rounded: 1700000000.7 would round to 1700000001.
    EXPECT_EQ(read->startTS, 1'700'000'000);
}

TEST(MetadataDecoding, EveryMetadataReaderStopsAtTheOneCap)
{
    const QByteArray participant = R"({"displayName": "Ann", "handRaisedTS": 7})";
    const QByteArray room = R"({"ownerId": "ann", "roomType": "ROOM_TYPE_MEETING",
        "roomPrivacy": "ROOM_PRIVACY_FREE", "permanent": false, "startTS": 1700000000})";
    // Multi-byte text counts in bytes, as it travels.
    const QString wide = u"{\"displayName\": \""_s + QString(kMaxWireTextBytes / 2, u'ж') + u"\"}";
    // Each of these letters takes two bytes in UTF-8 but one unit in a QString. Half the cap in
    // letters therefore fills the cap in bytes, and the text around them goes over it, while the
    // unit count stays below.
    ASSERT_GT(wide.toUtf8().size(), kMaxWireTextBytes);
    ASSERT_LT(wide.size(), kMaxWireTextBytes);
    EXPECT_FALSE(readParticipantMeta(wide));
    // The padding is blank, so the two texts differ only in length and a different result can come
    // only from the cap.
    for (const qsizetype size : {kMaxWireTextBytes, kMaxWireTextBytes + 1}) {
        const bool fits = size <= kMaxWireTextBytes;
        const QString text = QString::fromUtf8(padded(participant, size));
        EXPECT_EQ(readParticipantMeta(text).has_value(), fits) << size;
        EXPECT_EQ(handRaisedTimeIn(text), fits ? std::optional<qint64>(7) : std::nullopt) << size;
        // The text has no waiting key, which counts as admitted; past the cap the answer is
        // missing, not false.
        EXPECT_EQ(admittedByMetadata(text), fits ? std::optional(true) : std::nullopt) << size;
        // The room record has its own reader but stops at the same size.
        EXPECT_EQ(readRoomMeta(QString::fromUtf8(padded(room, size))).has_value(), fits) << size;
    }
}

TEST(MetadataDecoding, HandRaiseTimeAndAdmissionReadTheSameForm)
{
    struct Row {
        QString metadata;
        // Three answers: true is admitted, false is still waiting, and empty means the text could
        // not tell. A readable object without the waiting key is true.
        std::optional<bool> admitted;
        // Empty for a missing or null time, and also when another field spoils the record: a
        // waiting value of "no" loses the valid time 5 beside it.
        std::optional<qint64> handRaised;
    };
    const Row rows[] = {
        {u"{\"waiting\":true,\"displayName\":\"Bob\"}"_s, false, {}},
        {u"{\"waiting\":false,\"handRaisedTS\":1700000000123}"_s, true, 1'700'000'000'123},
        {u"{\"handRaisedTS\":null}"_s, true, {}},
        {u"{}"_s, true, {}},
        {u""_s, std::nullopt, {}}, // the server always writes one: no text is no answer
        {u"not json"_s, std::nullopt, {}},
        {u"[{\"waiting\":false}]"_s, std::nullopt, {}},
        {u"\"waiting\""_s, std::nullopt, {}},
        {u"{\"waiting\":false"_s, std::nullopt, {}},
        {u"{\"waiting\":\"no\",\"handRaisedTS\":5}"_s, std::nullopt, {}},
    };
    // Both readers get the same text, so they can't disagree on which metadata is readable.
    for (const Row &row : rows) {
        EXPECT_EQ(admittedByMetadata(row.metadata), row.admitted) << row.metadata.toStdString();
        EXPECT_EQ(handRaisedTimeIn(row.metadata), row.handRaised) << row.metadata.toStdString();
    }
}

} // namespace
} // namespace kelvara::room
