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
        QTest::qWait(0);
        EXPECT_TRUE(waitForListening());
        seen += primary->readAll();
        return primary;
    }

    bool waitForListening()
    {
        QElapsedTimer timer;
        timer.start();
        const QString socket =
            QDir(m_home.runtimePath()).filePath(u"kelvara-%1.instance"_s.arg(::getuid()));
        while (!QFile::exists(socket) && timer.elapsed() < 10000)
            QTest::qWait(20);
        return QFile::exists(socket);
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
    ASSERT_TRUE(waitForListening());
    QTest::qWait(1500);
    const int running =
        int(first->state() == QProcess::Running) + int(second->state() == QProcess::Running);
    EXPECT_EQ(running, 1);
    for (QProcess *process : {first.get(), second.get()}) {
        if (process->state() != QProcess::Running) {
            EXPECT_EQ(process->exitCode(), 0);
        }
        stop(*process);
    }
}

TEST_F(SingleInstanceTest, StaleSocketOfAKilledInstanceDoesNotBlockTheNextStart)
{
    QByteArray seen;
    auto killed = startPrimary(seen);
    killed->kill();
    killed->waitForFinished(5000);
    auto next = start({u"after-crash"_s});
    QTest::qWait(1500);
    EXPECT_EQ(next->state(), QProcess::Running) << next->readAll().toStdString();
    auto third = start({u"to-the-new-one"_s});
    EXPECT_EQ(runToEnd(*third), 0);
    QByteArray nextSeen;
    EXPECT_TRUE(waitForOutput(*next, nextSeen, printed({u"to-the-new-one"_s})));
    stop(*next);
}

} // namespace
