#include "client_home.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The client started with a meeting link, or handed one by a second start, ends on the
// pre-join route of that room with its invite id.
class MeetingLinkStart : public ::testing::Test {
protected:
    std::unique_ptr<QProcess> start(const QStringList &arguments)
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(m_home.environment());
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(QString::fromUtf8(KELVARA_CLIENT_PATH), arguments);
        EXPECT_TRUE(process->waitForStarted(5000));
        return process;
    }

    static bool waitFor(QProcess &process, QByteArray &seen, const QByteArray &text)
    {
        QElapsedTimer timer;
        timer.start();
        while (!seen.contains(text) && timer.elapsed() < 15000) {
            process.waitForReadyRead(100);
            seen += process.readAll();
        }
        return seen.contains(text);
    }

    static void stop(QProcess &process)
    {
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
    }

    ClientHome m_home;
};

constexpr QByteArrayView preJoin =
    "route: roomFromDeeplink /meeting/room/room-free?invite=invite-one";
constexpr QByteArrayView signIn = "route: authEnterName /authEnterRoute";

// Signed out in a fresh home, a link given at start waits for the sign-in (the composed-app
// test follows it on to the pre-join route).
TEST_F(MeetingLinkStart, FromTheCommandLineWaitsForTheSignIn)
{
    QByteArray seen;
    auto client = start({u"kelvara:///room/room-free?invite=invite-one"_s});
    EXPECT_TRUE(waitFor(*client, seen, signIn.toByteArray())) << seen.toStdString();
    EXPECT_FALSE(seen.contains(preJoin.toByteArray())) << seen.toStdString();
    stop(*client);
    // The URL scheme was registered in the throwaway home.
    EXPECT_TRUE(QFile::exists(m_home.dataPath() + u"/applications/kelvara-url-handler.desktop"_s));
}

TEST_F(MeetingLinkStart, FromASecondStartButNotFromAHostileOne)
{
    QByteArray seen;
    auto client = start({});
    ASSERT_TRUE(waitFor(*client, seen, signIn.toByteArray())) << seen.toStdString();
    auto hostile = start({u"--inspect"_s, u"kelvara:///room/evil"_s});
    EXPECT_TRUE(hostile->waitForFinished(10000));
    auto second = start({u"https://meet.example/room/room-free?invite=invite-one"_s});
    EXPECT_TRUE(second->waitForFinished(10000));
    EXPECT_TRUE(waitFor(*client, seen, preJoin.toByteArray())) << seen.toStdString();
    EXPECT_FALSE(seen.contains("route: roomFromDeeplink /meeting/room/evil")) << seen.toStdString();
    stop(*client);
}

} // namespace
