#include "client_home.h"

#include <QFile>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The client started with a meeting link, or handed one by a second start, ends on the
// pre-join route of that room with its invite id.
class MeetingLinkStart : public ::testing::Test {
protected:
    ClientHome m_home;
};

constexpr QByteArrayView preJoin =
    "route: roomFromDeeplink /meeting/room/room-free?invite=invite-one";
constexpr QByteArrayView signIn = "route: authEnterName /authEnterRoute";

// Signed out in a fresh home, a link given at start waits for the sign-in (the composed-app
// test follows it on to the pre-join route).
TEST_F(MeetingLinkStart, FromTheCommandLineWaitsForTheSignIn)
{
    auto client = m_home.startClient({u"kelvara:///room/room-free?invite=invite-one"_s});
    EXPECT_TRUE(client->waitForOutput(signIn)) << client->output().toStdString();
    EXPECT_FALSE(client->output().contains(preJoin)) << client->output().toStdString();
    // The URL scheme is registered in the throwaway home, beside the start (which does not wait
    // for it).
    const QString entry = m_home.dataPath() + u"/applications/kelvara-url-handler.desktop"_s;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!QFile::exists(entry) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(QFile::exists(entry));
    client->stop();
}

TEST_F(MeetingLinkStart, FromASecondStartButNotFromAHostileOne)
{
    auto client = m_home.startClient();
    ASSERT_TRUE(client->waitForOutput(signIn)) << client->output().toStdString();
    auto hostile = m_home.startClient({u"--inspect"_s, u"kelvara:///room/evil"_s});
    EXPECT_TRUE(hostile->waitForExit());
    auto second = m_home.startClient({u"https://meet.example/room/room-free?invite=invite-one"_s});
    EXPECT_TRUE(second->waitForExit());
    EXPECT_TRUE(client->waitForOutput(preJoin)) << client->output().toStdString();
    EXPECT_FALSE(client->output().contains("route: roomFromDeeplink /meeting/room/evil"))
        << client->output().toStdString();
}

// What a second start forwards is logged bounded and without its credentials: a huge link is
// one short line, a link's user info and token never appear.
TEST_F(MeetingLinkStart, ForwardedLinksAreLoggedBoundedAndMasked)
{
    auto client = m_home.startClient();
    ASSERT_TRUE(client->waitForOutput(signIn)) << client->output().toStdString();
    const QString huge =
        u"https://meet.example/room/room-huge?invite=i&pad="_s + QString(120000, u'x');
    const QString credentials =
        u"https://anna:hunter2@meet.example/room/room-free?invite=invite-one&token=tok-secret"_s;
    for (const QString &link : {huge, credentials}) {
        auto second = m_home.startClient({link});
        EXPECT_TRUE(second->waitForExit());
        EXPECT_FALSE(second->output().contains("hunter2"));
    }
    // The plain link comes last: once its route is logged, the others' lines are in.
    auto plain = m_home.startClient({u"https://meet.example/room/room-free?invite=invite-one"_s});
    EXPECT_TRUE(plain->waitForExit());
    ASSERT_TRUE(client->waitForOutput(preJoin)) << client->output().left(4000).toStdString();

    const QByteArray &log = client->output();
    EXPECT_TRUE(log.contains("(120049 chars)")) << log.left(4000).toStdString();
    for (const QByteArray &line : log.split('\n'))
        EXPECT_LT(line.size(), 2048) << line.left(200).toStdString();
    for (const char *secret : {"hunter2", "anna:", "tok-secret"})
        EXPECT_FALSE(log.contains(secret)) << secret;
    EXPECT_TRUE(log.contains("https://***@meet.example/room/room-free?invite=invite-one&token=***"))
        << log.left(4000).toStdString();
}

} // namespace
