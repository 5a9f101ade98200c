/*
 * Runs meeting page tests against a realtime server, with Node peers standing in for the other
 * members. The server is built on configuration, SetUp() publishes a CA file through the
 * environment, and member() then joins peers using tokens signed with the secret in the shared
 * state. Teardown drops the peers and leaves the page before the server goes.
 */
#include "features/meeting_screen/e2e/meeting_realtime_e2e_fixture.h"

#include "realtime/realtime_tokens.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace kelvara::testing {

void MeetingRealtimeE2eFixture::configure(backend::LocalBackend &backend)
{
    MeetingPageE2eFixture::configure(backend);
    // Without this reset, make_unique would build the new server while the old one still existed.
    m_realtime.reset();
    m_realtime = std::make_unique<backend::RealtimeServer>(backend.realtime(), sharedState());
}

void MeetingRealtimeE2eFixture::SetUp()
{
    MeetingPageE2eFixture::SetUp();
    // A fatal assertion in the base only returns from the base's own function, so it must be
    // checked here.
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(m_caDir.isValid());
    QFile ca(m_caDir.filePath(u"ca.pem"_s));
    ASSERT_TRUE(ca.open(QIODevice::WriteOnly));
    ca.write(caCertificatePem());
    ca.close();
    // Node reads this variable only at process start, so it must be set before member() creates a
    // peer.
    qputenv("NODE_EXTRA_CA_CERTS", ca.fileName().toLocal8Bit());
}

void MeetingRealtimeE2eFixture::leavePage()
{
    m_peers.clear();
    // The certificates go with this test: the next test's Node processes must not look.
    qunsetenv("NODE_EXTRA_CA_CERTS");
    if (page()) {
        router().goNamed(u"meeting"_s);
        EXPECT_TRUE(QTest::qWaitFor([&] { return meetingGone(); }, kStateWaitMs));
    }
}

void MeetingRealtimeE2eFixture::TearDown()
{
    leavePage();
    MeetingPageE2eFixture::TearDown();
    m_realtime.reset();
}

std::string MeetingRealtimeE2eFixture::token(const std::string &user, const std::string &channel)
{
    using namespace std::chrono_literals;
    std::scoped_lock lock(state().mutex);
    return backend::signRealtimeToken(state().realtimeTokens.secret, user, channel, 1h);
}

RealtimeNodePeer &MeetingRealtimeE2eFixture::member(const std::string &user, const QString &channel)
{
    // Held by pointer, so returned references survive growth of the list, until leavePage() clears
    // it.
    auto &peer = *m_peers.emplace_back(std::make_unique<RealtimeNodePeer>());
    if (!peer.isReady()) {
        ADD_FAILURE() << peer.whyNotReady().toStdString();
        return peer;
    }
    // The other members bear a silent server far longer than the client under test, so
    // that only its loss of the server is seen.
    if (!peer.call(u"connect"_s, {{u"url"_s, addresses().realtimeUrl().toString()},
                                  {u"token"_s, QString::fromStdString(token(user))},
                                  {u"pingDelayMs"_s, 120'000}}) ||
        !peer.call(u"subscribe"_s,
                   {{u"channel"_s, channel},
                    {u"token"_s, QString::fromStdString(token(user, channel.toStdString()))}}))
        ADD_FAILURE() << user << " joins " << channel.toStdString() << ": "
                      << peer.lastError().toStdString();
    return peer;
}

} // namespace kelvara::testing
