// The program itself: a second start hands its command line to the first.
#include "client_home.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

class SingleInstanceTest : public ::testing::Test {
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

    // Waits until the process has printed `text`; keeps everything it printed.
    static bool waitForOutput(QProcess &process, QByteArray &seen, const QByteArray &text,
                              int timeoutMs = 10000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!seen.contains(text) && timer.elapsed() < timeoutMs) {
            process.waitForReadyRead(100);
            seen += process.readAll();
        }
        return seen.contains(text);
    }

    std::unique_ptr<QProcess> startPrimary(QByteArray &seen)
    {
        auto primary = start({});
        // The main window is up once the first start has claimed the socket.
        EXPECT_TRUE(waitForListening());
        seen += primary->readAll();
        return primary;
    }

    bool waitForListening()
    {
        const QString socket =
            QDir(m_home.runtimePath()).filePath(u"kelvara-%1.instance"_s.arg(::getuid()));
        return QTest::qWaitFor([&] { return QFile::exists(socket); }, 10000);
    }

    // Two starts at once: the one that claims the socket keeps running with the other's link,
    // the other exits once it has handed it over.
    void expectOneTakesTheOthersLink(QProcess &a, const QString &aLink, QProcess &b,
                                     const QString &bLink)
    {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return a.state() == QProcess::NotRunning || b.state() == QProcess::NotRunning; },
            10000));
        const bool aEnded = a.state() == QProcess::NotRunning;
        QProcess &ended = aEnded ? a : b;
        QProcess &running = aEnded ? b : a;
        EXPECT_EQ(ended.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(ended.exitCode(), 0) << ended.readAll().toStdString();
        QByteArray seen;
        EXPECT_TRUE(waitForOutput(running, seen, printed({aEnded ? aLink : bLink})))
            << seen.toStdString();
        EXPECT_EQ(running.state(), QProcess::Running);
    }

    static int runToEnd(QProcess &process)
    {
        EXPECT_TRUE(process.waitForFinished(10000));
        return process.exitCode();
    }

    static void stop(QProcess &process)
    {
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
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
    QByteArray seen;
    auto primary = startPrimary(seen);
    auto second = start({u"some-link"_s});
    EXPECT_EQ(runToEnd(*second), 0);
    EXPECT_TRUE(waitForOutput(*primary, seen, printed({u"some-link"_s}))) << seen.toStdString();
    EXPECT_EQ(primary->state(), QProcess::Running);
    stop(*primary);
}

TEST_F(SingleInstanceTest, LongAndControlCharacterArgumentsArriveIntact)
{
    QByteArray seen;
    auto primary = startPrimary(seen);
    const QStringList odd{QString(100'000, u'x'), u"kelvara://room/1\u001b[31m\u0007\ttab"_s,
                          u"\u043a\u043e\u043c\u043d\u0430\u0442\u0430"_s};
    auto second = start(odd);
    EXPECT_EQ(runToEnd(*second), 0);
    EXPECT_TRUE(waitForOutput(*primary, seen, printed(odd)));
    EXPECT_FALSE(seen.contains("\x1b[31m")) << "control characters must not reach the log raw";
    stop(*primary);
}

TEST_F(SingleInstanceTest, GarbageOnTheSocketDoesNotHurtTheRunningInstance)
{
    QByteArray seen;
    auto primary = startPrimary(seen);
    QLocalSocket intruder;
    intruder.connectToServer(
        QDir(m_home.runtimePath()).filePath(u"kelvara-%1.instance"_s.arg(::getuid())));
    ASSERT_TRUE(intruder.waitForConnected(2000));
    intruder.write(QByteArray("\xff\xff\xff\xff garbage", 13));
    intruder.waitForBytesWritten(1000);
    EXPECT_TRUE(waitForOutput(*primary, seen, "refused"));
    auto second = start({u"after-garbage"_s});
    EXPECT_EQ(runToEnd(*second), 0);
    EXPECT_TRUE(waitForOutput(*primary, seen, printed({u"after-garbage"_s})));
    stop(*primary);
}

TEST_F(SingleInstanceTest, TwoSimultaneousStartsLeaveExactlyOneRunning)
{
    auto first = start({u"a"_s});
    auto second = start({u"b"_s});
    expectOneTakesTheOthersLink(*first, u"a"_s, *second, u"b"_s);
    stop(*first);
    stop(*second);
}

TEST_F(SingleInstanceTest, StaleSocketOfAKilledInstanceDoesNotBlockTheNextStart)
{
    QByteArray seen;
    auto killed = startPrimary(seen);
    killed->kill();
    killed->waitForFinished(5000);
    // Whichever of the next two starts comes first claims the socket the killed one left.
    auto next = start({u"after-crash"_s});
    auto third = start({u"to-the-new-one"_s});
    expectOneTakesTheOthersLink(*next, u"after-crash"_s, *third, u"to-the-new-one"_s);
    stop(*next);
    stop(*third);
}

} // namespace
