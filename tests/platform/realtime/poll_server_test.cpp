/*
 * Starts polls over gRPC as the room's owner and lets members vote, abort and resubscribe over
 * sockets, checking what the poll server broadcasts, answers and refuses. StartPoll returns an
 * empty message, so tests read the new poll's id with activePoll() and put it into the frames
 * built by answer() and abort(). Broadcasts land in Member::events and answers to one member in
 * Member::replies, both filled while the Qt event loop runs. Room state is shared with the server
 * and is touched only under its mutex.
 */
#include "platform/realtime/realtime_client.h"
#include "platform/realtime/realtime_subscription.h"

#include "realtime/poll_channels.h"
#include "support/realtime_fixture.h"
#include "support/state_wait.h"

#include "kelvara/v1/poll_service.grpc.pb.h"
#include "kelvara/v1/room_manager_service.grpc.pb.h"

#include <QTest>

#include <grpcpp/grpcpp.h>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

// The local backend's poll server: StartPoll over gRPC, members on "poll:<room>" over real
// sockets with the real-time client.
namespace kelvara::realtime {
namespace {

using namespace std::chrono_literals;
namespace seed = backend::seed;
namespace v1 = kelvara::v1;
using Json = nlohmann::ordered_json;

const std::string kChannel = std::string("poll:") + seed::freeRoom;

// Each option's id serves as both id and answerConfigId. Unlike type, runtimeType has no Request
// ending.
Json answer(const std::string &pollId, const std::string &questionId,
            const std::vector<std::string> &options)
{
    // An explicit array keeps an empty option list as [] instead of null, so the case with no
    // option sends a well-formed but empty answer.
    Json answers = Json::array();
    for (const auto &option : options)
        answers.push_back({{"id", option}, {"answerConfigId", option}, {"customValue", nullptr}});
    return {{"type", "giveAnswerRequest"},
            {"payload", {{"pollId", pollId}, {"questionId", questionId}, {"answers", answers}}},
            {"runtimeType", "giveAnswer"}};
}

Json abort(const std::string &pollId)
{
    return {{"type", "abortPollRequest"},
            {"payload", {{"pollId", pollId}}},
            {"runtimeType", "abortPoll"}};
}

// One connected member of the room. The handlers made in join() append to both lists and nothing
// removes from them, so events are looked up by type and position over the member's whole life.
struct Member {
    std::unique_ptr<RealtimeClient> client;
    RealtimeSubscription *subscription = nullptr;
    std::vector<Json> events;  // the channel's publications
    std::vector<Json> replies; // the server-side channel's

    // Runs the event loop until the server has accepted or refused the frame, and returns that
    // outcome for the test to judge.
    FailureOr<Unit> publish(const Json &frame)
    {
        return QCoro::waitFor(subscription->publish(QByteArray::fromStdString(frame.dump())));
    }
    // The first event of that type after the first `skip` of them.
    Json waitFor(const std::string &type, int skip = 0)
    {
        // Holds a copy, so the result stays valid when events grows. After a timeout it is still
        // null: the failure is recorded and the test goes on.
        Json found;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                // Every poll of the condition scans from the start, so the counter begins anew
                // each time. It moves only on events of the wanted type: with voteUpdated,
                // pollUpdate, voteUpdated and a skip of 1, the first vote compares 0 with 1, the
                // pollUpdate is passed over, and the second vote matches.
                int seen = 0;
                for (const Json &event : events)
                    if (event["type"] == type && seen++ == skip) {
                        found = event;
                        return true;
                    }
                return false;
            },
            testing::kStateWaitMs))
            << "no " << type;
        return found;
    }
    // Counts what has arrived so far and does not wait, so wait first for an event that must come
    // before the count means anything.
    [[nodiscard]] int countOf(const std::string &type) const
    {
        return int(std::ranges::count_if(events, [&](const Json &e) { return e["type"] == type; }));
    }
};

class PollServerTest : public testing::RealtimeFixture {
protected:
    void SetUp() override
    {
        RealtimeFixture::SetUp();
        // Needs the address of the running backend, hence after the fixture's SetUp. Both stubs
        // share this channel.
        const auto channel =
            grpc::CreateChannel(addresses().grpcTarget(), grpc::InsecureChannelCredentials());
        m_manager = v1::RoomManagerService::NewStub(channel);
        m_polls = v1::PollService::NewStub(channel);
    }

    // Makes a new context for each call, because a gRPC ClientContext must not be reused. The
    // temporary in asAlice().get() lives until the end of the full expression, which is long
    // enough for a blocking call. The deadline keeps a silent server from hanging the test.
    static std::unique_ptr<grpc::ClientContext> asAlice()
    {
        auto context = std::make_unique<grpc::ClientContext>();
        context->AddMetadata("authorization", std::string("Bearer ") + seed::aliceToken);
        context->AddMetadata("zqx-validation-key", seed::aliceValidationKey);
        context->set_deadline(std::chrono::system_clock::now() + 5s);
        return context;
    }

    // Alice, who owns the room, starts a poll of one question with options a, b and c.
    grpc::Status startPoll(bool multiple, bool allowChange, int timer = 0,
                           const std::vector<v1::RoomPermission> &audience = {})
    {
        // Handing back the status instead of asserting on it lets tests check refused starts too.
        v1::StartPollRequest request;
        request.set_roomid(seed::freeRoom);
        request.set_roomsid(seed::sessionSid);
        auto *question = request.add_questions();
        question->set_id("q1");
        question->set_question("Which?");
        question->set_multianswers(multiple);
        for (const char *id : {"a", "b", "c"}) {
            auto *option = question->add_answers();
            option->set_id(id);
            option->set_answer(std::string("Option ") + id);
        }
        request.mutable_settings()->set_allowchangeanswer(allowChange);
        request.mutable_settings()->set_timer(timer);
        request.mutable_settings()->set_anonymous(true);
        for (auto permission : audience)
            request.mutable_settings()->add_audience(permission);
        google::protobuf::Empty empty;
        return m_manager->StartPoll(asAlice().get(), request, &empty);
    }

    // Gives an empty string when no poll is running. The id is copied out while the lock is held.
    std::string activePoll()
    {
        std::scoped_lock lock(state().mutex);
        return state().rooms[seed::freeRoom].activePollId.value_or("");
    }

    std::unique_ptr<Member> join(const std::string &user)
    {
        auto member = std::make_unique<Member>();
        ClientSettings settings;
        settings.address = addresses().realtimeUrl();
        settings.token = QString::fromStdString(connectionToken(user));
        member->client = std::make_unique<RealtimeClient>(settings);
        Member *raw = member.get();
        // Both handlers are connected before the call that can trigger them, and they keep a
        // pointer to the heap-allocated Member, whose address does not change when the unique_ptr
        // is moved.
        QObject::connect(member->client.get(), &RealtimeClient::serverPublication,
                         member->client.get(), [raw](const QString &, const QByteArray &data) {
                             raw->replies.push_back(Json::parse(data.toStdString()));
                         });
        EXPECT_TRUE(QCoro::waitFor(member->client->connect()).has_value());
        SubscriptionSettings subscribing;
        subscribing.token = QString::fromStdString(subscriptionToken(user, kChannel));
        // Short delays let a member whom the server unsubscribes come back well within the time a
        // test waits.
        subscribing.minResubscribeDelay = 50ms;
        subscribing.maxResubscribeDelay = 100ms;
        member->subscription =
            *member->client->newSubscription(QString::fromStdString(kChannel), subscribing);
        // The server sends a running poll's state upon subscribing, so a handler connected after
        // subscribe() could miss that pollUpdate.
        QObject::connect(member->subscription, &RealtimeSubscription::publication,
                         member->client.get(), [raw](const QByteArray &data) {
                             raw->events.push_back(Json::parse(data.toStdString()));
                         });
        EXPECT_TRUE(QCoro::waitFor(member->subscription->subscribe()).has_value());
        return member;
    }

    // Replaces the user's whole permission set instead of adding to it.
    void grant(const std::string &user, std::set<int> permissions)
    {
        std::scoped_lock lock(state().mutex);
        state().rooms[seed::freeRoom].permissions[user] = std::move(permissions);
    }

    std::unique_ptr<v1::RoomManagerService::Stub> m_manager;
    std::unique_ptr<v1::PollService::Stub> m_polls;
};

TEST_F(PollServerTest, AStartedPollIsAnnouncedWithItsSettingsAndEndsWithItsTimer)
{
    // Joined before the start, since pollStarted goes only to those already subscribed; later ones
    // get pollUpdate.
    auto bob = join(seed::bobId);
    ASSERT_TRUE(startPoll(false, true, 1, {v1::ROOM_PERMISSION_SEND_CHAT}).ok());
    const Json started = bob->waitFor("pollStarted")["payload"];
    EXPECT_EQ(started["ownerId"], seed::aliceId);
    EXPECT_EQ(started["questions"][0]["answers"][1]["answer"], "Option b");
    // The key order counts as well, because ordered_json compares objects as sequences.
    EXPECT_EQ(started["settings"], (Json{{"audience", {"ROOM_PERMISSION_SEND_CHAT"}},
                                         {"allowChangeAnswer", true},
                                         {"timer", 1},
                                         {"anonymous", true}}));

    v1::GetSubscriptionTokenRequest asked;
    asked.set_externalid(seed::freeRoom);
    v1::GetPollSubscriptionTokenResponse running;
    // Has to be asked while the timer still runs, or there would be no active poll to report.
    ASSERT_TRUE(m_polls->GetSubscriptionToken(asAlice().get(), asked, &running).ok());
    EXPECT_TRUE(running.poll().isactive());
    EXPECT_EQ(running.poll().settings().timer(), 1);
    EXPECT_TRUE(running.poll().settings().allowchangeanswer());

    bob->waitFor("pollEnded");
    EXPECT_EQ(activePoll(), "");
    // The same response object is used again: parsing clears it first, so the poll from the
    // earlier call cannot linger.
    ASSERT_TRUE(m_polls->GetSubscriptionToken(asAlice().get(), asked, &running).ok());
    EXPECT_FALSE(running.has_poll()) << "an ended poll is no running poll";
    EXPECT_EQ(startPoll(false, false).error_code(), grpc::StatusCode::OK) << "a new one may start";
}

TEST_F(PollServerTest, EachUserVotesOncePerQuestionAndChangesOnlyWhenAllowed)
{
    auto bob = join(seed::bobId);
    auto alice = join(seed::aliceId);
    ASSERT_TRUE(startPoll(false, false).ok());
    const std::string poll = activePoll();
    ASSERT_TRUE(bob->publish(answer(poll, "q1", {"b"})).has_value());
    // The payload is a list with an entry for each question; this poll has one.
    const Json votes = alice->waitFor("voteUpdated")["payload"][0];
    EXPECT_EQ(votes["questionId"], "q1");
    // Options without a vote are listed too, with 0.
    EXPECT_EQ(votes["answerConfigIdToVote"], (Json{{"a", 0}, {"b", 1}, {"c", 0}}));
    EXPECT_EQ(votes["totalVotedUsers"], 1);
    // The reply travels apart from the broadcast alice has just seen, so it needs its own wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bob->replies.empty(); }, testing::kStateWaitMs));
    EXPECT_EQ(bob->replies.front()["type"], "giveAnswerResponse");
    EXPECT_EQ(bob->replies.front()["payload"]["totalVotes"], 1);
    EXPECT_TRUE(alice->replies.empty()) << "the response goes to the asker alone";

    struct Refused {
        const char *what;
        Json request;
        bool denied; // 103, else 107
    };
    // Bob has already voted and may not change, yet all cases but the first expect an invalid
    // argument: a malformed answer must be recognised as such before the rule against a second
    // vote applies.
    const Refused refusals[] = {
        {"a second vote, no change allowed", answer(poll, "q1", {"a"}), true},
        {"two options of a single question", answer(poll, "q1", {"a", "c"}), false},
        {"an unknown option", answer(poll, "q1", {"z"}), false},
        {"an unknown question", answer(poll, "q9", {"a"}), false},
        {"no option", answer(poll, "q1", {}), false},
        {"another poll", answer("poll-404", "q1", {"a"}), false},
        {"no payload", Json{{"type", "giveAnswerRequest"}}, false},
    };
    // The two checks together demand exactly the one kind of failure the case names.
    for (const auto &[what, request, denied] : refusals) {
        const auto published = bob->publish(request);
        ASSERT_FALSE(published.has_value()) << what;
        EXPECT_EQ(published.error().is<PermissionDeniedFailure>(), denied) << what;
        EXPECT_EQ(published.error().is<InvalidArgumentFailure>(), !denied) << what;
    }
    EXPECT_EQ(alice->countOf("voteUpdated"), 1) << "a refusal counts nothing";
}

TEST_F(PollServerTest, AChangedAnswerReplacesTheFormerOne)
{
    auto bob = join(seed::bobId);
    ASSERT_TRUE(startPoll(true, true).ok());
    const std::string poll = activePoll();
    ASSERT_TRUE(bob->publish(answer(poll, "q1", {"c", "a"})).has_value());
    // Counts votes, not voters: one user who picks c and a makes 2.
    EXPECT_EQ(bob->waitFor("voteUpdated")["payload"][0]["totalVotes"], 2);
    ASSERT_TRUE(bob->publish(answer(poll, "q1", {"b"})).has_value());
    // Skips the update of the first answer. The former c and a are taken back, so the total falls
    // from 2 to 1 instead of rising to 3.
    const Json changed = bob->waitFor("voteUpdated", 1)["payload"][0];
    EXPECT_EQ(changed["answerConfigIdToVote"], (Json{{"a", 0}, {"b", 1}, {"c", 0}}));
    EXPECT_EQ(changed["totalVotes"], 1);
    EXPECT_EQ(changed["totalVotedUsers"], 1);

    v1::GetPollRequest asked;
    asked.set_pollid(poll);
    v1::GetPollResponse results;
    ASSERT_TRUE(m_polls->GetPoll(asAlice().get(), asked, &results).ok());
    EXPECT_EQ(results.questions(0).vote().answerconfigidtovote().at("b"), 1);
}

TEST_F(PollServerTest, OnlyTheAudienceAndModeratorsAnswer)
{
    // Bob may chat and share audio, gina may only chat. Alice is granted nothing here and answers
    // as a moderator.
    grant(seed::bobId, {v1::ROOM_PERMISSION_SEND_CHAT, v1::ROOM_PERMISSION_SHARE_AUDIO});
    grant(seed::guestId, {v1::ROOM_PERMISSION_SEND_CHAT});
    auto bob = join(seed::bobId);
    auto gina = join(seed::guestId);
    auto alice = join(seed::aliceId);
    ASSERT_TRUE(startPoll(false, false, 0, {v1::ROOM_PERMISSION_SEND_CHAT}).ok());
    const std::string poll = activePoll();
    // Bob holds the audience's chat permission and is still refused, so having the listed
    // permission is not enough when he can also share audio.
    const auto speaker = bob->publish(answer(poll, "q1", {"a"}));
    ASSERT_FALSE(speaker.has_value()) << "a speaker is outside a listeners' poll";
    EXPECT_TRUE(speaker.error().is<PermissionDeniedFailure>());
    EXPECT_TRUE(gina->publish(answer(poll, "q1", {"a"})).has_value());
    EXPECT_TRUE(alice->publish(answer(poll, "q1", {"b"})).has_value()) << "moderators answer";
}

TEST_F(PollServerTest, OnlyModeratorsAbort)
{
    auto bob = join(seed::bobId);
    auto alice = join(seed::aliceId);
    ASSERT_TRUE(startPoll(false, false).ok());
    const std::string poll = activePoll();
    const auto refused = bob->publish(abort(poll));
    ASSERT_FALSE(refused.has_value());
    EXPECT_TRUE(refused.error().is<PermissionDeniedFailure>());
    ASSERT_TRUE(alice->publish(abort(poll)).has_value());
    bob->waitFor("pollAborted");
    EXPECT_EQ(activePoll(), "");
    // The id is that of a poll no longer running, so even a moderator's abort is refused, and so
    // is a vote.
    EXPECT_FALSE(alice->publish(abort(poll)).has_value()) << "an aborted poll runs no more";
    EXPECT_FALSE(bob->publish(answer(poll, "q1", {"a"})).has_value());
}

TEST_F(PollServerTest, EverySubscribeHearsWhereTheRunningPollStandsWithOwnAnswers)
{
    auto alice = join(seed::aliceId);
    EXPECT_EQ(alice->countOf("pollUpdate"), 0);
    ASSERT_TRUE(startPoll(true, false).ok());
    const std::string poll = activePoll();
    // Bob comes after the start, so pollUpdate is how he learns of the poll.
    auto bob = join(seed::bobId);
    const Json first = bob->waitFor("pollUpdate")["payload"];
    EXPECT_EQ(first["id"], poll);
    EXPECT_TRUE(first["elapsedTime"].is_number_integer());
    // The question's answers are the subscriber's own choices, not the options offered; he has
    // made none yet.
    EXPECT_EQ(first["questions"][0]["answers"], Json::array());
    ASSERT_TRUE(bob->publish(answer(poll, "q1", {"a", "c"})).has_value());
    bob->waitFor("voteUpdated");

    // The client subscribes again by itself, which must bring a second pollUpdate; hence the skip
    // of 1 below.
    server().unsubscribe(seed::bobId, kChannel, 2000); // come back
    const Json again = bob->waitFor("pollUpdate", 1)["payload"];
    ASSERT_EQ(again["questions"][0]["answers"].size(), 2U);
    // The choices come back in the order they were given, a and then c.
    EXPECT_EQ(again["questions"][0]["answers"][1]["id"], "c");
    EXPECT_EQ(again["questions"][0]["vote"]["totalVotes"], 2);
    // Alice subscribed before the poll began and never had to resubscribe, so neither of bob's
    // updates may reach her.
    EXPECT_EQ(alice->countOf("pollUpdate"), 0) << "only the subscriber hears it";
}

TEST_F(PollServerTest, SwitchesRefuseStartsAndSendVoters)
{
    {
        // The block gives the lock back before startPoll() waits for the server and activePoll()
        // takes the same mutex.
        std::scoped_lock lock(state().mutex);
        state().refuseStartPoll = true;
    }
    EXPECT_EQ(startPoll(false, false).error_code(), grpc::StatusCode::FAILED_PRECONDITION);
    EXPECT_EQ(activePoll(), "");
    {
        std::scoped_lock lock(state().mutex);
        state().refuseStartPoll = false;
    }
    auto alice = join(seed::aliceId);
    ASSERT_TRUE(startPoll(false, false).ok());
    server().polls().startVoters(seed::freeRoom, 3, 20ms);
    // A skip of 2 picks the third update, by which time each of the three voters has been counted.
    EXPECT_EQ(alice->waitFor("voteUpdated", 2)["payload"][0]["totalVotedUsers"], 3);
    EXPECT_EQ(startPoll(false, false).error_code(), grpc::StatusCode::FAILED_PRECONDITION)
        << "one running poll at a time";
}

} // namespace
} // namespace kelvara::realtime
