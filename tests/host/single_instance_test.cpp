// The program itself: a second start hands its command line to the first.
#include "client_home.h"

#include "base/logging/log_values.h"
#include "support/state_wait.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

using kelvara::testing::ClientProcess;
using kelvara::testing::kStateWaitMs;

class SingleInstanceTest : public ::testing::Test {
protected:
    // The first start, up once it has claimed the socket; null when it never did.
    std::unique_ptr<ClientProcess> startPrimary()
    {
        auto primary = m_home.startClient();
        if (!waitForListening())
            return nullptr;
        return primary;
    }

    bool waitForListening()
    {
        const QString socket =
            QDir(m_home.runtimePath()).filePath(u"kelvara-%1.instance"_s.arg(::getuid()));
        return QTest::qWaitFor([&] { return QFile::exists(socket); }, kStateWaitMs);
    }

    // Two starts at once: the one that claims the socket keeps running with the other's link,
    // the other exits once it has handed it over.
    void expectOneTakesTheOthersLink(ClientProcess &a, const QString &aLink, ClientProcess &b,
                                     const QString &bLink)
    {
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !a.isRunning() || !b.isRunning(); }, kStateWaitMs));
        const bool aEnded = !a.isRunning();
        ClientProcess &ended = aEnded ? a : b;
        ClientProcess &running = aEnded ? b : a;
        ended.waitForExit();
        EXPECT_EQ(ended.exitCode(), 0) << ended.output().toStdString();
        EXPECT_TRUE(running.waitForOutput(printed({aEnded ? aLink : bLink})))
            << running.output().toStdString();
        EXPECT_TRUE(running.isRunning());
    }

    static std::optional<int> runToEnd(ClientProcess &process)
    {
        EXPECT_TRUE(process.waitForExit());
        return process.exitCode();
    }

    static QByteArray printed(const QStringList &commandLine)
    {
        return QJsonDocument(QJsonArray::fromStringList(commandLine))
            .toJson(QJsonDocument::Compact);
    }

    ClientHome m_home;
};

TEST_F(SingleInstanceTest, SecondStartHandsItsLinkToTheFirstAndExits)
{
    auto primary = startPrimary();
    ASSERT_NE(primary, nullptr) << "the first start never claimed the socket";
    auto second = m_home.startClient({u"some-link"_s});
    EXPECT_EQ(runToEnd(*second), 0);
    EXPECT_TRUE(primary->waitForOutput(printed({u"some-link"_s})))
        << primary->output().toStdString();
    EXPECT_TRUE(primary->isRunning());
}

TEST_F(SingleInstanceTest, LongAndControlCharacterArgumentsArriveIntact)
{
    auto primary = startPrimary();
    ASSERT_NE(primary, nullptr) << "the first start never claimed the socket";
    const QStringList odd{QString(100'000, u'x'), u"kelvara://room/1\u001b[31m\u0007\ttab"_s,
                          u"\u043a\u043e\u043c\u043d\u0430\u0442\u0430"_s};
    auto second = m_home.startClient(odd);
    EXPECT_EQ(runToEnd(*second), 0);
    // The log shows them bounded, with the whole length: what the first start received.
    EXPECT_TRUE(primary->waitForOutput(kelvara::logs::commandLineForLog(odd).toUtf8()))
        << primary->output().toStdString().substr(0, 4096);
    EXPECT_TRUE(primary->output().contains("(100000 chars)"));
    EXPECT_FALSE(primary->output().contains("\x1b[31m"))
        << "control characters must not reach the log raw";
}

TEST_F(SingleInstanceTest, GarbageOnTheSocketDoesNotHurtTheRunningInstance)
{
    auto primary = startPrimary();
    ASSERT_NE(primary, nullptr) << "the first start never claimed the socket";
    QLocalSocket intruder;
    intruder.connectToServer(
        QDir(m_home.runtimePath()).filePath(u"kelvara-%1.instance"_s.arg(::getuid())));
    ASSERT_TRUE(intruder.waitForConnected(2000));
    intruder.write(QByteArray("\xff\xff\xff\xff garbage", 13));
    intruder.waitForBytesWritten(1000);
    EXPECT_TRUE(primary->waitForOutput("refused"));
    auto second = m_home.startClient({u"after-garbage"_s});
    EXPECT_EQ(runToEnd(*second), 0);
    EXPECT_TRUE(primary->waitForOutput(printed({u"after-garbage"_s})));
}

TEST_F(SingleInstanceTest, TwoSimultaneousStartsLeaveExactlyOneRunning)
{
    auto first = m_home.startClient({u"a"_s});
    auto second = m_home.startClient({u"b"_s});
    expectOneTakesTheOthersLink(*first, u"a"_s, *second, u"b"_s);
}

TEST_F(SingleInstanceTest, StaleSocketOfAKilledInstanceDoesNotBlockTheNextStart)
{
    auto killed = startPrimary();
    ASSERT_NE(killed, nullptr) << "the first start never claimed the socket";
    killed->kill();
    // Whichever of the next two starts comes first claims the socket the killed one left.
    auto next = m_home.startClient({u"after-crash"_s});
    auto third = m_home.startClient({u"to-the-new-one"_s});
    expectOneTakesTheOthersLink(*next, u"after-crash"_s, *third, u"to-the-new-one"_s);
}

} // namespace
