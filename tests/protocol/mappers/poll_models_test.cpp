/*
 * Checks how poll data is read from protobuf replies and from JSON notifications, and how poll
 * requests are written back as JSON. Replies are built by hand, encoded and decoded once, read
 * into models and then mapped to entities. Notifications go from JSON text straight to a model or
 * a failure. Most expectations compare the full text form of the result, so adding or renaming a
 * field of these types means updating the expected strings. The last tests fix which values count
 * as equal.
 */
#include "base/values/json_form.h"
#include "models/json_test_helpers.h"
#include "models/mappers/poll_mappers.h"
#include "models/polls/poll_channel.h"
#include "protocol/backend/mappers/poll_wire_mappers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kelvara;
using namespace kelvara::models;
using namespace kelvara::protocol;
using kelvara::testing::textOrFailure;

namespace {

// A message as it travels: encoded, then decoded into a fresh one.
template <class M> M overTheWire(const M &message)
{
    // Decoding into a fresh message leaves only what really travels, so the readers see absent
    // fields as they would in a real reply. EXPECT is used because ASSERT cannot appear in a
    // function that returns a value.
    M decoded;
    EXPECT_TRUE(decoded.ParseFromString(message.SerializeAsString()));
    return decoded;
}

// Builds a question whose answers follow from their ids: option "a1" gets the text "text a1". All
// answers are of the custom type, which lets the tests below show which mapping keeps the type.
kelvara::v1::QuestionConfig question(const char *id, std::initializer_list<const char *> options)
{
    kelvara::v1::QuestionConfig config;
    config.set_id(id);
    config.set_question(u"Q?"_s.toStdString());
    for (const char *option : options) {
        auto *answer = config.add_answers();
        answer->set_id(option);
        answer->set_answer(std::string("text ") + option);
        answer->set_type(kelvara::v1::ANSWER_TYPE_CUSTOM);
    }
    return config;
}

TEST(PollResultsReply, VotesPerOptionAndZeroWithoutAVote)
{
    kelvara::v1::GetPollResponse reply;
    reply.set_id("p1");
    reply.set_ownerid("owner");
    // Two kinds of missing vote are covered. In q1 the vote map names only a1, so a2 must read as
    // 0; q2 has no vote message at all, so its answers and both of its totals must be 0.
    auto *voted = reply.add_questions();
    *voted->mutable_config() = question("q1", {"a1", "a2"});
    voted->mutable_vote()->set_totalvotes(3);
    voted->mutable_vote()->set_totalvotedusers(2);
    (*voted->mutable_vote()->mutable_answerconfigidtovote())["a1"] = 3;
    *reply.add_questions()->mutable_config() = question("q2", {"b1"});

    const auto read = readPollResults(overTheWire(reply));
    ASSERT_TRUE(read) << textOrFailure(read).toStdString();
    // This mapping does not carry everything over: the reply names an owner and custom answers,
    // yet the expected text has an empty ownerId and AnswerType.unspecified. The audience falls
    // back to all, as the reply has no settings.
    const PollEntity poll = toPollEntity(*read);
    EXPECT_EQ(
        toText(poll),
        u"PollEntity(id: p1, settings: PollSettingsEntity(allowChangeAnswer: false, timer: null, "
        u"audience: PollTargetGroup.all, isAnonymous: false), ownerId: , questions: ["
        u"PollQuestionEntity(id: q1, question: Q?, answers: [PollAnswerEntity(id: a1, text: text "
        u"a1, "
        u"type: AnswerType.unspecified, isSelected: false, votes: 3, failure: null), "
        u"PollAnswerEntity(id: a2, text: text a2, type: AnswerType.unspecified, isSelected: false, "
        u"votes: 0, failure: null)], isMultiAnswersType: false, isRequiredQuestion: false, "
        u"isAnswered: false, totalVotes: 3, totalVotedUsers: 2, failure: null), "
        u"PollQuestionEntity(id: q2, question: Q?, answers: [PollAnswerEntity(id: b1, "
        u"text: text b1, type: AnswerType.unspecified, isSelected: false, votes: 0, failure: "
        u"null)], "
        u"isMultiAnswersType: false, isRequiredQuestion: false, isAnswered: false, totalVotes: 0, "
        u"totalVotedUsers: 0, failure: null)])"_s);
}

TEST(PollResultsReply, FailsOnUnknownAnswerTypesAndMissingConfigs)
{
    kelvara::v1::GetPollResponse unknownType;
    *unknownType.add_questions()->mutable_config() = question("q1", {"a1"});
    // Protobuf keeps an enum number it has no name for, so 7 survives the encoding. The reader
    // expects the name of the type as text, meets a number and fails the whole reply instead of
    // guessing a type.
    unknownType.mutable_questions(0)->mutable_config()->mutable_answers(0)->set_type(
        static_cast<kelvara::v1::AnswerType>(7));
    EXPECT_EQ(textOrFailure(readPollResults(overTheWire(unknownType))),
              u"failure: Expected a text, got number"_s);

    kelvara::v1::GetPollResponse noConfig;
    // The question is added but its config is never set, so the key is missing after decoding. A
    // question without a config is a failure, not an empty question.
    noConfig.add_questions();
    EXPECT_EQ(textOrFailure(readPollResults(overTheWire(noConfig))),
              u"failure: Required keys are missing: config"_s);
}

// hasSettings is separate from the audience because an empty list within settings and no settings
// at all lead to different groups.
struct AudienceCase {
    std::vector<kelvara::v1::RoomPermission> audience;
    bool hasSettings;
    models::PollTargetGroup expected;
};

class ConnectionPollAudience : public ::testing::TestWithParam<AudienceCase> {};

TEST_P(ConnectionPollAudience, MapsPermissionsToTheTargetGroup)
{
    kelvara::v1::GetPollSubscriptionTokenResponse::Poll poll;
    poll.set_id("p1");
    poll.set_ownerid("o1");
    *poll.add_questions() = question("q1", {"a1"});
    // Calling mutable_settings() is enough to make the message present, so the case with an empty
    // audience still sends settings. Without this block the field stays absent.
    if (GetParam().hasSettings) {
        poll.mutable_settings()->set_allowchangeanswer(true);
        for (auto permission : GetParam().audience)
            poll.mutable_settings()->add_audience(permission);
    }
    const auto read = readConnectionPoll(overTheWire(poll));
    ASSERT_TRUE(read) << textOrFailure(read).toStdString();
    // Unlike toPollEntity() above, this mapping keeps the owner and the answer types, which the
    // checks below rely on.
    const PollEntity entity = toPollEntityWithSettings(*read);
    EXPECT_EQ(entity.settings.audience, GetParam().expected);
    EXPECT_EQ(entity.ownerId, u"o1"_s);
    ASSERT_EQ(entity.questions.size(), 1);
    EXPECT_EQ(entity.questions[0].answers[0].type, AnswerType::custom);
}

// The permission to share audio alone gives listeners and speakers, and together with modifying
// permissions it gives all. An empty audience means listeners only, while absent settings mean
// all, so the two empty-looking cases must not be merged.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectionPollAudience,
    ::testing::Values(AudienceCase{{kelvara::v1::ROOM_PERMISSION_SHARE_AUDIO},
                                   true,
                                   models::PollTargetGroup::listenersAndSpeakers},
                      AudienceCase{{}, true, models::PollTargetGroup::listeners},
                      AudienceCase{{kelvara::v1::ROOM_PERMISSION_SHARE_AUDIO,
                                    kelvara::v1::ROOM_PERMISSION_MODIFY_PERMISSIONS},
                                   true,
                                   models::PollTargetGroup::all},
                      AudienceCase{{}, false, models::PollTargetGroup::all}));

// The expected text is either the printed model or "failure: " and the reason, so one table holds
// accepted and refused messages.
struct NotificationCase {
    const char *message;
    QString expected;
};

class PollNotification : public ::testing::TestWithParam<NotificationCase> {};

TEST_P(PollNotification, ReadsByItsType)
{
    // textOrFailure() turns both outcomes into text, so a message that wrongly succeeds shows up
    // as a plain difference between strings.
    EXPECT_EQ(textOrFailure(readPollNotification(Json::parse(GetParam().message))),
              GetParam().expected);
}

// The two kinds of vote count follow different rules. A voteUpdated count must be written as an
// integer, so even 2.0 is refused, while a pollUpdate tally of 1.5 is cut to 1, just as an
// elapsedTime of 4.5 becomes 4. Both refuse numbers that are too large: 2147483648 is one more
// than a signed 32-bit integer can hold. Missing totals read as 0, but a missing questionId or
// vote map is a failure, and pollEnded ignores what its payload holds.
INSTANTIATE_TEST_SUITE_P(
    Messages, PollNotification,
    ::testing::Values(
        NotificationCase{R"({"type": "pollEnded", "payload": {"anything": 1}})",
                         u"PollNotificationModel.pollEnded(payload: PollSignalPayload())"_s},
        NotificationCase{R"({"type": "pollUpdate", "payload": {"id": "p", "elapsedTime": 4.5}})",
                         u"PollNotificationModel.pollUpdate(payload: PollUpdateModel(id: p, "
                         u"elapsedTime: 4, questions: []))"_s},
        NotificationCase{
            R"({"type": "voteUpdated", "payload": [{"questionId": "q",
                           "answerConfigIdToVote": {"a": 2}}]})",
            u"PollNotificationModel.voteUpdated(payload: [VoteUpdateModel(questionId: q, "
            u"answerConfigIdToVote: {a: 2}, totalVotes: 0, totalVotedUsers: 0)])"_s},
        NotificationCase{R"({"type": "pollStarted", "payload": {"id": "p", "ownerId": "o",
                           "questions": [{"answers": [{"type": "ANSWER_TYPE_SINGLE"}]}]}})",
                         u"failure: \"ANSWER_TYPE_SINGLE\" is not a value of AnswerType"_s},
        NotificationCase{R"({"type": "giveAnswerResponse", "payload": {"totalVotes": 1}})",
                         u"failure: Required keys are missing: questionId"_s},
        NotificationCase{R"({"type": "voteUpdated", "payload": [{"questionId": "q"}]})",
                         u"failure: Required keys are missing: answerConfigIdToVote"_s},
        // A count with a fraction drops a voteUpdated frame; a pollUpdate tally cuts it.
        NotificationCase{R"({"type": "voteUpdated", "payload": [{"questionId": "q",
                           "answerConfigIdToVote": {"a": 2, "b": 1.5}}]})",
                         u"failure: Expected a whole vote count, got a fraction"_s},
        NotificationCase{R"({"type": "voteUpdated", "payload": [{"questionId": "q",
                           "answerConfigIdToVote": {"a": 2.0}}]})",
                         u"failure: Expected a whole vote count, got a fraction"_s},
        NotificationCase{R"({"type": "voteUpdated", "payload": [{"questionId": "q",
                           "answerConfigIdToVote": {"a": 2147483648}}]})",
                         u"failure: Number out of range"_s},
        NotificationCase{R"({"type": "pollUpdate", "payload": {"id": "p", "questions": [{"id": "q",
                           "vote": {"answerConfigIdToVote": {"a": 1e10}}}]}})",
                         u"failure: Number out of range"_s},
        NotificationCase{R"({"type": "pollUpdate", "payload": {"id": "p", "questions": [{"id": "q",
                           "vote": {"answerConfigIdToVote": {"a": 1.5}}}]}})",
                         u"PollNotificationModel.pollUpdate(payload: PollUpdateModel(id: p, "
                         u"elapsedTime: null, questions: [PollUpdateQuestionModel(id: q, vote: "
                         u"PollVoteModel(totalVotes: 0, totalVotedUsers: 0, answerConfigIdToVote: "
                         u"{a: 1}, answerUsers: null), answers: [])]))"_s},
        NotificationCase{R"({"type": "answerGave", "payload": []})",
                         u"failure: Expected an object, got array"_s},
        NotificationCase{R"({"type": "typing", "payload": {}})",
                         u"failure: Invalid union type \"typing\"!"_s},
        NotificationCase{R"({"payload": {}})", u"failure: Invalid union type null!"_s}));

// A plain TEST that takes no parameter: it looks inside the failure, which the table above
// compares only as text.
TEST(PollNotification, UnknownTypeFailureNamesTheKeyAndTheUnion)
{
    const auto read = readPollNotification(Json::parse(R"({"type": "typing"})"));
    ASSERT_FALSE(read);
    // Gives a null pointer if the failure is of another kind, hence the check before its fields
    // are read.
    const auto *format = read.error().as<JsonFormatFailure>();
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->key, u"type"_s);
    EXPECT_EQ(format->typeName, u"PollNotificationModel"_s);
}

TEST(PollNotification, PayloadRecordsCompareByIdentityAndVoteListsByValue)
{
    // Both sides of the first comparison share this one object. The second comparison uses another
    // payload, equally empty but separately made, and must differ, since the pointers are compared
    // and not what they point to.
    const auto payload = std::make_shared<PollSignalPayload>();
    EXPECT_EQ(PollNotificationModel(poll_notification::PollEnded{payload}),
              PollNotificationModel(poll_notification::PollEnded{payload}));
    EXPECT_NE(
        PollNotificationModel(poll_notification::PollEnded{payload}),
        PollNotificationModel(poll_notification::PollEnded{std::make_shared<PollSignalPayload>()}));
    // Here each side holds its own copy of the vote, and they are still equal because the lists
    // are compared by their contents.
    const VoteUpdateModel vote{u"q"_s, {{u"a"_s, 1}}, 1, 1};
    EXPECT_EQ(PollNotificationModel(poll_notification::VoteUpdated{{vote}}),
              PollNotificationModel(poll_notification::VoteUpdated{{vote}}));
}

TEST(PollRequest, WritesTypePayloadAndTag)
{
    // A request carries two names that are easily mixed up: "type" is "abortPollRequest", while
    // the tag in "runtimeType" is "abortPoll". The comparison is on the dumped text, so the order
    // of the keys is fixed as well.
    const PollRequestModel abort =
        poll_request::AbortPoll{std::make_shared<AbortPollPayload>(u"p1"_s)};
    EXPECT_EQ(pollRequestToJson(abort).dump(),
              R"({"type":"abortPollRequest","payload":{"pollId":"p1"},"runtimeType":"abortPoll"})");
    // The custom value is left empty to show that it is written as null and that its key is not
    // dropped.
    const PollRequestModel answer = poll_request::GiveAnswer{std::make_shared<GiveAnswerPayload>(
        GiveAnswerPayload{u"p1"_s, u"q1"_s, {GivenAnswer{u"g1"_s, u"a1"_s, std::nullopt}}})};
    EXPECT_EQ(
        pollRequestToJson(answer).dump(),
        R"({"type":"giveAnswerRequest","payload":{"pollId":"p1","questionId":"q1","answers":)"
        R"([{"id":"g1","answerConfigId":"a1","customValue":null}]},"runtimeType":"giveAnswer"})");
}

TEST(PollEntities, CompareByEveryFieldInOrder)
{
    PollQuestionEntity a;
    a.answers = {toPollAnswerEntity({u"1"_s, u"x"_s, AnswerType::custom}),
                 toPollAnswerEntity({u"2"_s, u"y"_s, AnswerType::custom})};
    // The copy is equal until two of its answers change places. The same answers in another order
    // make a different question.
    PollQuestionEntity b = a;
    EXPECT_EQ(a, b);
    std::swap(b.answers[0], b.answers[1]);
    EXPECT_NE(a, b);
    // No timer and a timer of 0 are different settings, so the optional must not be flattened to a
    // number before comparing.
    PollSettingsEntity noTimer;
    PollSettingsEntity zeroTimer;
    zeroTimer.timer = 0;
    EXPECT_NE(noTimer, zeroTimer);
}

} // namespace
