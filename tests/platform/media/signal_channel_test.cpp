#include "platform/media/livekit/signal_channel.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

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

} // namespace
} // namespace kelvara::platform::media
