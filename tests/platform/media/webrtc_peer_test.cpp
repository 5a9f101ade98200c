#include "platform/media/livekit/webrtc_peer.h"

#include <QCoroTask>
#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kelvara::platform::media;

namespace {

QString withoutFingerprint(const QString &sdp)
{
    QStringList lines = sdp.split(u"\r\n"_s);
    lines.removeIf([](const QString &line) { return line.startsWith(u"a=fingerprint"_s); });
    return lines.join(u"\r\n"_s);
}

// Two offers in flight at once: the refusal of the first must not become the outcome of the
// second, nor the second's answer the first's.
TEST(WebRtcPeerTest, OverlappingNegotiationsEachReadTheirOwnOutcome)
{
    WebRtcPeer publisher(WebRtcPeer::Role::Publisher, true);
    ASSERT_TRUE(publisher.start().has_value());
    auto firstOffer = publisher.createOffer();
    auto secondOffer = publisher.createOffer();
    const auto offer = QCoro::waitFor(std::move(firstOffer));
    const auto again = QCoro::waitFor(std::move(secondOffer));
    ASSERT_TRUE(offer.has_value()) << offer.error().message.toStdString();
    ASSERT_TRUE(again.has_value()) << again.error().message.toStdString();

    WebRtcPeer subscriber(WebRtcPeer::Role::Subscriber, true);
    ASSERT_TRUE(subscriber.start().has_value());
    auto refusing = subscriber.answerOffer(withoutFingerprint(*offer));
    auto answering = subscriber.answerOffer(*offer);
    const auto refused = QCoro::waitFor(std::move(refusing));
    const auto answered = QCoro::waitFor(std::move(answering));
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().code, MediaError::Code::NegotiationFailed);
    ASSERT_TRUE(answered.has_value()) << answered.error().message.toStdString();
    EXPECT_TRUE(answered->contains(u"a=fingerprint"_s));

    auto applying = publisher.setRemoteAnswer(*answered);
    auto spoiling = publisher.setRemoteAnswer(withoutFingerprint(*answered));
    const auto applied = QCoro::waitFor(std::move(applying));
    const auto spoiled = QCoro::waitFor(std::move(spoiling));
    EXPECT_TRUE(applied.has_value()) << applied.error().message.toStdString();
    EXPECT_FALSE(spoiled.has_value());
}

} // namespace
