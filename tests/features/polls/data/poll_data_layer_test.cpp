/*
 * Checks what a caller of the poll repository gets from real gRPC and real-time traffic: values
 * and streamed notices when a call succeeds, a typed failure and an error record when it does not.
 * The stack under test acts as Bob, while startPoll() starts polls as Alice from outside it. A
 * test connects first and listens next, because there is no stream before a connection, and then
 * waits until the notice it needs has come in. Results are read in three places: the notices in
 * Heard, the records in m_log and the debug lines in LogCapture.
 */
#include "features/polls/domain/poll_use_cases.h"

#include "base/values/fields.h"
#include "features/polls/poll_stack.h"

#include <QTest>

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

// The polls' real-time service, data source and repository over the local backend.
namespace kelvara::polls::testing {
namespace {

using namespace Qt::StringLiterals;
namespace pn = models::poll_notification;
using Json = nlohmann::ordered_json;

// Must be the name the stack subscribes to for the free room, as the broadcasts and the forced
// unsubscribe below are addressed by it. peer() in the fixture builds the same text.
const std::string kChannel = std::string("poll:") + seed::freeRoom;

// What the service writes to the debug log while a test runs.
class LogCapture {
public:
    // Empties the lines first, as they are static and would otherwise still hold those of an
    // earlier test. The handler in place is kept so that the destructor can put it back.
    LogCapture()
    {
        s_lines = {};
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    // A copy would restore the old handler a second time, perhaps while the first capture is still
    // at work.
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    [[nodiscard]] bool has(const QString &text) const
    {
        return std::any_of(s_lines.begin(), s_lines.end(),
                           [&](const QString &line) { return line.contains(text); });
    }

private:
    // Qt takes a plain function pointer here, so the handler is static and can reach nothing but
    // static lines. It does not pass messages on: they are collected and not printed while a
    // capture lives.
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        s_lines.append(message);
    }
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

// Everything one listener of the service's stream heard.
struct Heard {
    // In the order of arrival, notices and resume marks mixed.
    std::vector<PollStreamItem> items;
    bool ended = false;

    // Unpacks two variants: the item must be a notification, and the notification must be of kind
    // T. The result is a vector of copies in order of arrival, so back() is the latest; take what
    // you need from it by value, since the vector is gone at the end of the statement.
    template <class T> [[nodiscard]] std::vector<T> all() const
    {
        std::vector<T> found;
        for (const auto &item : items)
            if (const auto *notification = std::get_if<models::PollNotificationModel>(&item))
                if (const auto *kind = std::get_if<T>(notification))
                    found.push_back(*kind);
        return found;
    }
    // A resume is a kind of stream item of its own beside the notifications, which is why all()
    // cannot find it.
    [[nodiscard]] int resumes() const
    {
        return int(std::ranges::count_if(items, [](const PollStreamItem &item) {
            return std::holds_alternative<PollChannelResumed>(item);
        }));
    }
};

class PollDataLayerTest : public PollStackFixture {
protected:
    // Needs a connection, since without one the repository gives no stream. A failed ASSERT leaves
    // this helper and not the test, which then goes on with an empty Heard.
    void listen(Heard &heard)
    {
        const auto stream = m_repository->watchPollEvents();
        ASSERT_TRUE(stream.has_value());
        ASSERT_TRUE((*stream)->listen(
            &m_context, [&heard](const PollStreamItem &item) { heard.items.push_back(item); },
            [&heard] { heard.ended = true; }));
    }
    // An empty result has two meanings, no running poll or a failed connect; the EXPECT marks the
    // test as failed in the second case.
    std::optional<models::PollEntity> connect()
    {
        const auto connected = QCoro::waitFor(m_repository->connectPoll(room()));
        EXPECT_TRUE(connected.has_value());
        return connected ? *connected : std::nullopt;
    }
    // Keeps the event loop turning while it waits, which the sockets need to deliver anything. It
    // returns false when the time runs out.
    bool waitFor(const std::function<bool()> &done)
    {
        return QTest::qWaitFor(done, kelvara::testing::kStateWaitMs);
    }
    [[nodiscard]] QStringList records() const
    {
        QStringList texts;
        for (const auto &entry : m_log.entries())
            texts.append(entry.description);
        return texts;
    }

    QObject m_context;
};

TEST_F(PollDataLayerTest, FollowsTheChannelWithoutARunningPollAndStreamsBothKindsOfNotice)
{
    // Connecting before the poll starts is what makes PollStarted arrive as a notice; a poll
    // already running would be returned by connect() itself.
    EXPECT_EQ(connect(), std::nullopt) << "no poll runs: none is made up";
    Heard heard;
    listen(heard);
    const std::string poll = startPoll({{"q1", {"a", "b"}}});
    ASSERT_FALSE(poll.empty());
    ASSERT_TRUE(waitFor([&] { return !heard.all<pn::PollStarted>().empty(); }));
    EXPECT_EQ(heard.all<pn::PollStarted>()[0].payload->id, QString::fromStdString(poll));

    const auto answered = QCoro::waitFor(m_repository->giveAnswer(
        {{u"b"_s, u"b"_s, std::nullopt}}, QString::fromStdString(poll), u"q1"_s));
    ASSERT_TRUE(answered.has_value());
    ASSERT_TRUE(waitFor([&] { return !heard.all<pn::GiveAnswerResponse>().empty(); }))
        << "the server-side reply joins the same stream";
    // Has no wait of its own: the vote notice must have been heard by the time the reply to the
    // answer is.
    ASSERT_EQ(heard.all<pn::VoteUpdated>().size(), 1U);
    EXPECT_EQ(heard.all<pn::VoteUpdated>()[0].payload[0].answerConfigIdToVote.value(u"b"_s), 1);

    // Asking for the stream a second time works. It is listen() that refuses, by returning false.
    const auto again = m_repository->watchPollEvents();
    ASSERT_TRUE(again.has_value());
    EXPECT_FALSE((*again)->listen(&m_context, [](const PollStreamItem &) {})) << "one listener";
    EXPECT_TRUE(m_log.entries().isEmpty()) << "successes write no record";
}

TEST_F(PollDataLayerTest, ARunningPollIsReadWithItsSettings)
{
    // The poll starts before the connect, so connect() returns it. One question with several
    // answers allowed and required, changes allowed, timer 90; chat and audio permission together
    // must read back as listeners and speakers.
    ASSERT_FALSE(startPoll({{"q1", {"a", "b"}, true, true}}, true, 90,
                           {kelvara::v1::ROOM_PERMISSION_SEND_CHAT,
                            kelvara::v1::ROOM_PERMISSION_SHARE_AUDIO})
                     .empty());
    const auto poll = connect();
    ASSERT_TRUE(poll.has_value());
    EXPECT_EQ(poll->ownerId, QString::fromLatin1(seed::aliceId));
    EXPECT_EQ(poll->settings.timer, 90);
    EXPECT_TRUE(poll->settings.allowChangeAnswer);
    EXPECT_EQ(poll->settings.audience, models::PollTargetGroup::listenersAndSpeakers);
    ASSERT_EQ(poll->questions.size(), 1);
    EXPECT_TRUE(poll->questions[0].isMultiAnswersType);
    EXPECT_TRUE(poll->questions[0].isRequiredQuestion);
    // startPoll() makes the text from the option's id, so the second option, "b", is "Option b".
    EXPECT_EQ(poll->questions[0].answers[1].text, u"Option b"_s);
}

TEST_F(PollDataLayerTest, RequestsThatDoNotGoOutOrAreRefusedFailWithARecord)
{
    const LogCapture log;
    // There is no connect() before this call, so no channel exists and the answer fails on this
    // side. Both debug lines and the first record come from here.
    const auto early = QCoro::waitFor(m_repository->giveAnswer({}, u"p"_s, u"q"_s));
    ASSERT_FALSE(early.has_value()) << "nothing was sent";
    EXPECT_TRUE(early.error().is<SubmitAnswerFailure>());
    EXPECT_TRUE(log.has(u"_subscription not created"_s));
    EXPECT_TRUE(log.has(u"_subscription.publish error"_s));

    // allowChange keeps its default, false, which is why the first answer below is taken and the
    // second is refused.
    const std::string poll = startPoll({{"q1", {"a", "b"}}});
    connect();
    const QString id = QString::fromStdString(poll);
    ASSERT_TRUE(
        QCoro::waitFor(m_repository->giveAnswer({{u"a"_s, u"a"_s, std::nullopt}}, id, u"q1"_s))
            .has_value());
    const auto second =
        QCoro::waitFor(m_repository->giveAnswer({{u"b"_s, u"b"_s, std::nullopt}}, id, u"q1"_s));
    ASSERT_FALSE(second.has_value()) << "the server allows no change";
    EXPECT_TRUE(second.error().is<SubmitAnswerFailure>());
    const auto abort = QCoro::waitFor(m_repository->abortPoll(id));
    ASSERT_FALSE(abort.has_value()) << "Bob moderates nothing";
    EXPECT_TRUE(abort.error().is<EndPollFailure>());
    const QStringList texts = records();
    // Four calls, three records: the early answer, the refused second one and the refused abort,
    // in that order. The answer that went through wrote none.
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[0].startsWith(u"Failed to give answer: "_s));
    EXPECT_TRUE(texts[2].startsWith(u"Failed to abort poll: "_s));
}

TEST_F(PollDataLayerTest, EachFailedCallIsItsFailureAndOneRecord)
{
    {
        // The braces free the mutex before the calls below; a backend handler that needs it would
        // otherwise wait for this thread while this thread waits for the reply.
        std::scoped_lock lock(state().mutex);
        // A running poll without questions or settings: still a poll (the reply prints its
        // defaults).
        state().polls["poll-empty"].set_id("poll-empty");
        state().polls["poll-empty"].set_ownerid(seed::aliceId);
        state().rooms[seed::authRoom].activePollId = "poll-empty";
    }
    struct Case {
        const char *what;
        std::function<FailureOr<Unit>()> call;
        Failure failure;
        QString record;
        protocol::LogEventType type;
    };
    // The calls return different value types. Only success or failure matters here, so this drops
    // the value and keeps the error, and one table can hold them all.
    const auto unit = [](const auto &result) -> FailureOr<Unit> {
        if (!result)
            return std::unexpected(result.error());
        return Unit{};
    };
    // The calls are stored and not run here: each is made inside the loop, after the log has been
    // cleared for it.
    const std::vector<Case> cases = {
        {"connect to an unknown room",
         [&] { return unit(QCoro::waitFor(m_repository->connectPoll(u"room-404"_s))); },
         ConnectionFailure{}, u"Failed to create connection with poll service: "_s,
         protocol::LogEventType::createConnection},
        {"an unknown poll", [&] { return unit(QCoro::waitFor(m_repository->receivePoll(u"x"_s))); },
         LoadPollFailure{}, u"Failed to receive poll: "_s, protocol::LogEventType::getPoll},
        {"the polls of an unknown room",
         [&] { return unit(QCoro::waitFor(m_repository->receivePollIds(u"room-404"_s, u"s"_s))); },
         LoadPollListFailure{}, u"Failed to receive polls ids: "_s,
         protocol::LogEventType::getPollsIds},
        {"a start by someone who moderates nothing",
         [&] {
             StartPollUseCase start(*m_repository);
             StartPollParams params;
             params.roomId = room();
             // A well-formed question, so that the missing right to moderate is what remains to
             // refuse the start.
             params.questions = {{u"q"_s, u"Q"_s, {{u"a"_s, u"A"_s}}, false, false}};
             return QCoro::waitFor(start(params));
         },
         CreatePollFailure{}, u"Failed to start poll: "_s, protocol::LogEventType::startPoll},
    };
    for (const auto &[what, call, failure, record, type] : cases) {
        // Cleared for each case, so a size of 1 shows that this one failure wrote one record and
        // not two.
        m_log.clear();
        const auto result = call();
        ASSERT_FALSE(result.has_value()) << what;
        EXPECT_EQ(result.error(), failure) << what;
        ASSERT_EQ(m_log.entries().size(), 1) << what;
        EXPECT_TRUE(m_log.entries()[0].description.startsWith(record)) << what;
        EXPECT_EQ(m_log.entries()[0].type, protocol::LogType::error) << what;
        EXPECT_EQ(m_log.entries()[0].eventType, type) << what;
        // Holds after the failed connect of the first case too; the other cases never open a
        // connection.
        EXPECT_FALSE(m_service->isConnected()) << what;
    }
    const auto bare =
        QCoro::waitFor(m_repository->connectPoll(QString::fromLatin1(seed::authRoom)));
    // Two layers are checked: the call worked, and it found a running poll. An empty optional
    // would mean that the bare poll was taken for none.
    ASSERT_TRUE(bare.has_value() && bare->has_value());
    EXPECT_TRUE((*bare)->questions.isEmpty());
}

TEST_F(PollDataLayerTest, ResultsAndPollIdsAreRead)
{
    const std::string poll = startPoll({{"q1", {"a", "b"}}});
    // Bob's stack is never connected in this test. The vote comes from a separate client, and the
    // results are read by plain calls.
    auto voter = peer("voter-1");
    ASSERT_TRUE(peerAnswers(*voter, poll, "q1", {u"b"_s}));
    const auto results = QCoro::waitFor(m_repository->receivePoll(QString::fromStdString(poll)));
    ASSERT_TRUE(results.has_value());
    // answers[1] is option "b", the one voted for; answers[0] is "a" and stays at 0.
    EXPECT_EQ(results->questions[0].answers[1].votes, 1);
    EXPECT_EQ(results->questions[0].answers[0].votes, 0);
    EXPECT_EQ(results->questions[0].totalVotedUsers, 1);
    const auto ids = QCoro::waitFor(m_repository->receivePollIds(room(), u"sid"_s));
    ASSERT_TRUE(ids.has_value());
    // Looks at the last id and not at the length, so other polls of the room do not disturb the
    // check.
    EXPECT_EQ(ids->last(), QString::fromStdString(poll));
}

TEST_F(PollDataLayerTest, AResumedChannelIsNotedAndTheServerTellsWhereThePollStands)
{
    const std::string poll = startPoll({{"q1", {"a", "b"}}});
    connect();
    Heard heard;
    listen(heard);
    // The first update comes unasked after joining a running poll. Waiting for it here gives the
    // count below a fixed start of 1.
    ASSERT_TRUE(waitFor([&] { return heard.all<pn::PollUpdate>().size() == 1; }));
    // Bob answers before any loss, so the updates that follow a resume have something of his to
    // bring back.
    ASSERT_TRUE(QCoro::waitFor(m_repository->giveAnswer({{u"a"_s, u"a"_s, std::nullopt}},
                                                        QString::fromStdString(poll), u"q1"_s)));

    // Two depths of loss: the first takes away the channel subscription alone, the second cuts the
    // connections themselves.
    const std::function<void()> losses[] = {
        [&] { server().unsubscribe(seed::bobId, kChannel, 2000); },
        [&] { server().dropConnections(); },
    };
    // Counts updates, the one from joining included, so resumes stay one behind: 2 updates and 1
    // resume after the first loss, 3 and 2 after the second.
    int expected = 1;
    for (const auto &lose : losses) {
        lose();
        ++expected;
        ASSERT_TRUE(
            waitFor([&] { return heard.all<pn::PollUpdate>().size() == size_t(expected); }));
        EXPECT_EQ(heard.resumes(), expected - 1);
        const auto update = heard.all<pn::PollUpdate>().back().payload;
        ASSERT_EQ(update->questions.size(), 1);
        ASSERT_EQ(update->questions[0].answers.size(), 1) << "Bob's own answer comes back";
        EXPECT_EQ(update->questions[0].answers[0].id, u"a"_s);
    }
}

TEST_F(PollDataLayerTest, ExpiredTokensAreRenewedThroughTheGetters)
{
    struct Case {
        const char *what;
        std::chrono::seconds connectionLifetime;
        std::chrono::seconds channelLifetime;
    };
    // A lifetime of -10s makes a token that has already expired. One of the two is expired in each
    // case, so each case needs a different getter of the options: channelToken in the first,
    // connectionToken in the second.
    for (const auto &[what, connectionLifetime, channelLifetime] :
         {Case{"an expired channel token", 1h, -10s},
          Case{"an expired connection token", -10s, 1h}}) {
        // Calls the service directly, because the repository takes no tokens from its caller and
        // the test has to choose them.
        const auto connected = QCoro::waitFor(m_service->createConnection(
            QString::fromStdString(connectionToken(seed::bobId, connectionLifetime)), room(),
            QString::fromStdString(subscriptionToken(seed::bobId, kChannel, channelLifetime))));
        EXPECT_TRUE(connected.has_value()) << what;
        EXPECT_TRUE(m_service->isConnected()) << what;
        // Without this the second case would meet a service that is still connected, and its
        // expired token would never be tried.
        QCoro::waitFor(m_service->disconnect());
    }
}

TEST_F(PollDataLayerTest, AFailedConnectAndADisconnectLeaveNothingHeld)
{
    // While this holds a value the service dials a port where no server is expected; once it is
    // reset, the same getter gives the real one.
    std::optional<QUrl> address = QUrl(u"ws://127.0.0.1:1/"_s);
    PollConnectionOptions nowhere = options();
    // Asked again at each connect, so address.reset() below is enough and setOptions() need not be
    // called twice.
    nowhere.address = [&] { return address.value_or(addresses().realtimeUrl()); };
    m_service->setOptions(nowhere);
    const auto failed = QCoro::waitFor(m_repository->connectPoll(room()));
    ASSERT_FALSE(failed.has_value());
    EXPECT_FALSE(m_service->isConnected()) << "a failed connect holds no client";
    EXPECT_FALSE(m_repository->watchPollEvents().has_value());

    address.reset();
    ASSERT_TRUE(QCoro::waitFor(m_repository->connectPoll(room())).has_value())
        << "the next connect starts afresh";
    Heard heard;
    listen(heard);
    ASSERT_TRUE(QCoro::waitFor(m_repository->callClosePollConnectionUseCase()).has_value());
    // The listener is told that the stream is over, so it need not guess from silence.
    EXPECT_TRUE(heard.ended);
    EXPECT_FALSE(m_service->isConnected());
    EXPECT_FALSE(m_repository->watchPollEvents().has_value());
    // The server notices the closed socket a little later than the client, hence the wait.
    EXPECT_TRUE(waitFor([&] { return server().connectionCount() == 0; }));
    EXPECT_TRUE(QCoro::waitFor(m_repository->callClosePollConnectionUseCase()).has_value())
        << "closing an empty service";
}

TEST_F(PollDataLayerTest, AConnectOverTakenByACloseLeavesTheConnectionClosed)
{
    // The task runs until it first has to wait and is then left there. The close is made and
    // finished in that gap, and only afterwards is the connect waited for to its end.
    auto opening = m_repository->connectPoll(room()); // its tokens are still to come
    QCoro::waitFor(m_repository->callClosePollConnectionUseCase());
    // The overtaken connect must report an error, not a success without a connection behind it.
    EXPECT_FALSE(QCoro::waitFor(std::move(opening)).has_value());
    EXPECT_FALSE(m_service->isConnected()) << "the close asked for wins";
    EXPECT_EQ(server().connectionCount(), 0);
    ASSERT_TRUE(QCoro::waitFor(m_repository->connectPoll(room())).has_value())
        << "a later connect opens it";
}

TEST_F(PollDataLayerTest, UnreadablePublicationsAreDroppedAndTheStreamGoesOn)
{
    const LogCapture log;
    connect();
    Heard heard;
    listen(heard);
    // Three unreadable messages: a channel message that is no object, one of an unknown type, and
    // one sent to Bob himself without a payload. The proper pollEnded after them shows that the
    // listener is still served.
    server().broadcast(kChannel, Json("not an object"));
    server().broadcast(kChannel, Json{{"type", "pollExploded"}, {"payload", Json::object()}});
    server().publishToUser(seed::bobId, Json{{"type", "pollEnded"}});
    server().broadcast(kChannel, Json{{"type", "pollEnded"}, {"payload", Json::object()}});
    ASSERT_TRUE(waitFor([&] { return heard.all<pn::PollEnded>().size() == 1; }));
    // No poll runs in this test, so joining adds no update, and the one item is the good message.
    EXPECT_EQ(heard.items.size(), 1U);
    EXPECT_TRUE(log.has(u"[PollCentrifugeServiceImpl] Error parsing sub event: "_s));
    EXPECT_TRUE(log.has(u"Invalid union type \"pollExploded\"!"_s));
    EXPECT_TRUE(log.has(u"[PollCentrifugeServiceImpl] Error parsing global event: "_s));
}

TEST_F(PollDataLayerTest, ASecondConnectKeepsTheFirstRoomsChannel)
{
    const LogCapture log;
    connect();
    // A connect for another room while connected counts as a success but changes nothing: the
    // service stays with the first room, so moving to another one takes a disconnect first.
    ASSERT_TRUE(QCoro::waitFor(m_repository->connectPoll(QString::fromLatin1(seed::authRoom))));
    EXPECT_TRUE(log.has(u"[PollCentrifugeServiceImpl] Already connected"_s));
    EXPECT_EQ(m_service->roomId(), room());
}

} // namespace
} // namespace kelvara::polls::testing
