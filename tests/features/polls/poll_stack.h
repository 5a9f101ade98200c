/*
 * Builds a poll client against a local backend and lets a test act for other users next to it.
 * SetUp wires it from the bottom up: signed-in gRPC clients, an error mapper, the real-time
 * service, the data source and the repository. The service reaches back to the data source for new
 * tokens, through getters that run when a token is needed. Other users stay outside the stack:
 * startPoll() has a stub and headers of its own, and peer() opens a separate real-time client.
 * Helpers that touch the backend's state directly hold its mutex.
 */
#pragma once

#include "features/polls/data/poll_centrifuge_service.h"
#include "features/polls/data/poll_data_source.h"
#include "features/polls/data/poll_repository.h"
#include "protocol/backend/grpc/grpc_channel_clients.h"
#include "protocol/backend/grpc/grpc_server_error_mapper.h"
#include "protocol/backend/polls/grpc_poll_calls.h"
#include "protocol/event_log/event_log_sink.h"
#include "realtime/poll_channels.h"
#include "support/loopback_grpc_clients.h"
#include "support/realtime_fixture.h"
#include "support/realtime_node_peer.h"
#include "support/state_wait.h"

#include "kelvara/v1/room_manager_service.grpc.pb.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <grpcpp/grpcpp.h>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace kelvara::polls::testing {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
namespace seed = backend::seed;

// One question of a poll that Alice starts.
struct AskedQuestion {
    std::string id;
    // Ids, from which startPoll() makes the texts: "a" becomes "Option a".
    std::vector<std::string> options;
    // The defaults let a test write {"q1", {"a", "b"}} for a plain single-choice question that may
    // be skipped.
    bool multiple = false;
    bool required = false;
};

// Bob's poll stack (service, data source, repository) over the local backend's gRPC and
// real-time servers; Alice, who owns the room, starts polls over gRPC of her own.
class PollStackFixture : public kelvara::testing::RealtimeFixture {
protected:
    void SetUp() override
    {
        RealtimeFixture::SetUp();
        // A failed ASSERT in the base leaves the base's SetUp and not this one; without the check
        // the code below would go on without a backend.
        if (HasFatalFailure())
            return;
        // The clients report their calls as lines of text, which the counting helpers search
        // later.
        const auto ready = kelvara::testing::setUpLoopbackClients(
            m_clients, addresses(), [this](const QString &line) { m_callLog.append(line); });
        ASSERT_TRUE(ready) << toText(ready.error()).toStdString();
        // Set before anything else uses the clients, so the stack's calls carry Bob's headers from
        // the first one.
        m_clients.authInterceptor().setAuthHeaders(QString::fromLatin1(seed::bobToken),
                                                   QString::fromLatin1(seed::bobValidationKey));
        m_calls = std::make_unique<protocol::GrpcServerErrorMapper>(m_clients, m_session);
        // m_source is still null here. That works because options() stores getters that look at
        // the member when they are called, and nothing connects before SetUp is done.
        m_service = std::make_unique<PollCentrifugeServiceImpl>(options());
        m_source = std::make_unique<PollDataSource>(
            std::make_unique<protocol::GrpcPollCalls>(*m_calls), *m_service);
        m_repository = std::make_unique<PollRepository>(*m_source, m_log);
        // A channel of its own, so Alice's calls neither carry Bob's headers nor appear in
        // m_callLog. Plain credentials suit the local server, which is reached without TLS.
        m_manager = kelvara::v1::RoomManagerService::NewStub(
            grpc::CreateChannel(addresses().grpcTarget(), grpc::InsecureChannelCredentials()));
    }

    void TearDown() override
    {
        // The pointer is null when SetUp stopped early, as GoogleTest runs TearDown even then. The
        // disconnect is waited for while clients and servers are still up; the clients close next
        // and the base goes last.
        if (m_service)
            QCoro::waitFor(m_service->disconnect());
        m_clients.close();
        RealtimeFixture::TearDown();
    }

    PollConnectionOptions options()
    {
        PollConnectionOptions made;
        // A getter and not a fixed value, so a test can put another one in its place and change
        // the address between connects.
        made.address = [this] { return addresses().realtimeUrl(); };
        made.connectionToken = [this] { return m_source->freshConnectionToken(); };
        made.channelToken = [this](QString roomId) {
            return m_source->freshSubscriptionToken(std::move(roomId));
        };
        // Reconnect delays between 20 and 100 ms keep the tests that cut the connection short.
        made.minDelay = 20ms;
        made.maxDelay = 100ms;
        made.timeout = 3s;
        return made;
    }

    static QString room() { return QString::fromLatin1(seed::freeRoom); }

    // Calls of that method sent so far ("/kelvara.v1.PollService/GetPolls"), or answered.
    [[nodiscard]] int callsTo(const QString &path) const { return logged(u" rpc request"_s, path); }
    [[nodiscard]] int repliesFrom(const QString &path) const
    {
        return logged(u" rpc response"_s, path);
    }
    // Counts the lines that hold both texts. A call that was sent but not answered shows as
    // callsTo() being one ahead of repliesFrom(). The path is matched as a part of the line, so
    // one path that begins another counts both.
    [[nodiscard]] int logged(const QString &kind, const QString &path) const
    {
        return int(std::ranges::count_if(m_callLog, [&](const QString &line) {
            return line.contains(kind) && line.contains(path);
        }));
    }

    // The stack's calls go out as Alice, who owns the room, from now on.
    void signInAsAlice()
    {
        // Replaces Bob's headers on the clients that the whole stack shares. startPoll() is not
        // affected, as it adds its headers call by call.
        m_clients.authInterceptor().setAuthHeaders(QString::fromLatin1(seed::aliceToken),
                                                   QString::fromLatin1(seed::aliceValidationKey));
    }

    // Alice starts a poll in the free room; the id of the running poll, or "" when refused.
    std::string startPoll(const std::vector<AskedQuestion> &questions, bool allowChange = false,
                          int timer = 0,
                          const std::vector<kelvara::v1::RoomPermission> &audience = {})
    {
        kelvara::v1::StartPollRequest request;
        request.set_roomid(seed::freeRoom);
        // The poll belongs to one session of the room, so the request names both.
        request.set_roomsid(seed::sessionSid);
        for (const auto &asked : questions) {
            auto *question = request.add_questions();
            question->set_id(asked.id);
            question->set_question("Question " + asked.id);
            question->set_multianswers(asked.multiple);
            question->set_required(asked.required);
            for (const auto &id : asked.options) {
                auto *option = question->add_answers();
                option->set_id(id);
                option->set_answer("Option " + id);
            }
        }
        request.mutable_settings()->set_allowchangeanswer(allowChange);
        request.mutable_settings()->set_timer(timer);
        for (auto permission : audience)
            request.mutable_settings()->add_audience(permission);
        grpc::ClientContext context;
        // The stub has no interceptor, so the sign-in is added by hand to each call. gRPC wants
        // metadata keys in lower case.
        context.AddMetadata("authorization", std::string("Bearer ") + seed::aliceToken);
        context.AddMetadata("zqx-validation-key", seed::aliceValidationKey);
        // The call blocks the test's thread; the deadline turns a backend that hangs into a failed
        // start after five seconds.
        context.set_deadline(std::chrono::system_clock::now() + 5s);
        google::protobuf::Empty empty;
        // Any status but OK ends here, a missed deadline as well as a refusal, so "" does not tell
        // why.
        if (!m_manager->StartPoll(&context, request, &empty).ok())
            return {};
        // The reply is empty and carries no id, so the id is read from the room's state, under the
        // lock that the backend's threads share.
        std::scoped_lock lock(state().mutex);
        return state().rooms[seed::freeRoom].activePollId.value_or("");
    }

    // Sets the user's permissions in the free room to exactly this set: earlier ones are replaced
    // and not added to, and an empty set takes them all away.
    void grant(const std::string &user, std::set<int> permissions)
    {
        std::scoped_lock lock(state().mutex);
        state().rooms[seed::freeRoom].permissions[user] = std::move(permissions);
    }

    // A `centrifuge` peer of `user` subscribed to the free room's poll channel.
    std::unique_ptr<kelvara::testing::RealtimeNodePeer> peer(const std::string &user)
    {
        // The checks are EXPECTs, so a client comes back even when a step failed; the pointer is
        // never null, but the test is already marked as failed.
        auto made = std::make_unique<kelvara::testing::RealtimeNodePeer>();
        EXPECT_TRUE(made->isReady()) << made->whyNotReady().toStdString();
        EXPECT_TRUE(made->call(QStringLiteral("connect"),
                               {{u"url"_s, addresses().realtimeUrl().toString()},
                                {u"token"_s, QString::fromStdString(connectionToken(user))}}));
        // The token is made for this user and this channel, so the same string must go into both
        // the request and the token.
        const std::string channel = std::string("poll:") + seed::freeRoom;
        const auto subscribed =
            made->call(QStringLiteral("subscribe"),
                       {{u"channel"_s, QString::fromStdString(channel)},
                        {u"token"_s, QString::fromStdString(subscriptionToken(user, channel))}});
        // An answer to the call is not enough; the state in it must say that the subscription
        // stands.
        EXPECT_TRUE(subscribed && subscribed->value(u"state"_s) == QStringLiteral("subscribed"));
        return made;
    }

    // The peer's giveAnswerRequest; false when the server refused it.
    static bool peerAnswers(kelvara::testing::RealtimeNodePeer &voter, const std::string &pollId,
                            const std::string &questionId, const QStringList &options)
    {
        // An option's id fills both the answer's id and answerConfigId, and customValue is an
        // explicit null. {"b"} gives one entry with "b" twice.
        QJsonArray answers;
        for (const QString &option : options)
            answers.append(QJsonObject{{u"id"_s, option},
                                       {u"answerConfigId"_s, option},
                                       {u"customValue"_s, QJsonValue()}});
        const QJsonObject data{
            {u"type"_s, u"giveAnswerRequest"_s},
            {u"payload"_s, QJsonObject{{u"pollId"_s, QString::fromStdString(pollId)},
                                       {u"questionId"_s, QString::fromStdString(questionId)},
                                       {u"answers"_s, answers}}},
            {u"runtimeType"_s, u"giveAnswer"_s}};
        // Published on the free room's channel, so the voter must come from peer(), which has
        // subscribed to it.
        return voter
            .call(
                QStringLiteral("publish"),
                {{u"channel"_s, QStringLiteral("poll:%1").arg(QString::fromLatin1(seed::freeRoom))},
                 {u"data"_s, data}})
            .has_value();
    }

    // Declared before the clients because members are destroyed in reverse order: the clients' log
    // callback appends here, so the list must outlive them.
    QStringList m_callLog;
    protocol::GrpcChannelClients m_clients;
    kelvara::testing::SignedInSession m_session;
    // From here to the repository the order follows the references: an object that uses another is
    // declared after it and so is destroyed before it.
    std::unique_ptr<protocol::ServerErrorMapper> m_calls;
    protocol::InMemoryEventLogSink m_log;
    std::unique_ptr<PollCentrifugeServiceImpl> m_service;
    std::unique_ptr<PollDataSource> m_source;
    std::unique_ptr<PollRepository> m_repository;
    std::unique_ptr<kelvara::v1::RoomManagerService::Stub> m_manager;
};

} // namespace kelvara::polls::testing
