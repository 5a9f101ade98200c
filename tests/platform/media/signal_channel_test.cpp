#include "platform/media/livekit/signal_channel.h"
#include "support/state_wait.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>
#include <qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace kelvara::platform::media {
namespace {

struct SessionUrlCase {
    const char *server;
    bool autoSubscribe;
    std::optional<QString> resumeSid;
    const char *expected;
};

// The room tests connect over plain loopback only: secure schemes, paths and the resume
// query are seen here.
TEST(SignalChannelTest, TheSessionUrlNamesTheSocketTheTokenAndAResume)
{
    const SessionUrlCase cases[] = {
        {"http://127.0.0.1:7880", true, std::nullopt,
         "ws://127.0.0.1:7880/rtc?access_token=T&auto_subscribe=1&protocol=15&sdk=cpp"},
        {"https://media.example/base/", false, std::nullopt,
         "wss://media.example/base/rtc?access_token=T&auto_subscribe=0&protocol=15&sdk=cpp"},
        {"wss://media.example/base", true, u"PA_1"_s,
         "wss://media.example/base/rtc?access_token=T&auto_subscribe=1&protocol=15&sdk=cpp"
         "&reconnect=1&sid=PA_1"},
        {"ws://media.example", true, std::nullopt,
         "ws://media.example/rtc?access_token=T&auto_subscribe=1&protocol=15&sdk=cpp"},
    };
    for (const auto &c : cases) {
        const QUrl url = SignalChannel::sessionUrl(QUrl(QString::fromLatin1(c.server)), u"T"_s,
                                                   c.autoSubscribe, c.resumeSid);
        EXPECT_EQ(url.toString(), QString::fromLatin1(c.expected)) << c.server;
    }
}

// A server that takes the connection and never answers the upgrade: the socket stays opening,
// with a timeout far beyond the test. Closing or ending the channel must end the open soon, and
// from the event loop: a caller resumed inside close() or the channel's end would run while its
// own room is half torn down.
TEST(SignalChannelTest, ClosingOrEndingTheChannelEndsAnOpeningSessionFromTheEventLoop)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const QUrl server(u"http://127.0.0.1:%1"_s.arg(silent.serverPort()));
    for (const bool ended : {false, true}) {
        SCOPED_TRACE(ended ? "the channel ended" : "the channel closed");
        auto channel = std::make_unique<SignalChannel>();
        auto opening = channel->open(SignalChannel::sessionUrl(server, u"T"_s, true, std::nullopt),
                                     1h, 1 << 20);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return silent.hasPendingConnections(); }, testing::kStateWaitMs));
        const std::unique_ptr<QTcpSocket> held(silent.nextPendingConnection());
        if (ended)
            channel.reset();
        else
            channel->close();
        EXPECT_FALSE(opening.isReady());
        ASSERT_TRUE(QTest::qWaitFor([&] { return opening.isReady(); }, testing::kStateWaitMs));
        const MediaResult opened = QCoro::waitFor(opening);
        ASSERT_FALSE(opened.has_value());
        EXPECT_EQ(opened.error().code, MediaError::Code::Closed);
    }
}

} // namespace
} // namespace kelvara::platform::media
