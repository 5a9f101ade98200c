#include "bus_peer.h"

#include "platform/wake_lock/screen_saver_wake_lock.h"

#include <QDBusContext>
#include <QDBusMessage>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using kelvara::platform::ScreenSaverWakeLock;
using kelvara::testing::BusPeer;

namespace {

// The session's screen saver as a test sees it: what was asked of it, and answers it may hold
// back or give in another form.
class FakeScreenSaver final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    QStringList calls;
    bool holdAnswers = false;
    QVariant answerInstead; // a malformed cookie

    void answerHeld()
    {
        for (const auto &held : std::exchange(m_held, {}))
            m_bus->send(held.createReply(QVariant::fromValue(nextCookie())));
    }
    void setBus(QDBusConnection *bus) { m_bus = bus; }

public Q_SLOTS:
    uint Inhibit(const QString &application, const QString &reason)
    {
        calls.append(u"Inhibit "_s + application + u": "_s + reason);
        if (holdAnswers || answerInstead.isValid()) {
            setDelayedReply(true);
            if (answerInstead.isValid())
                connection().send(message().createReply(answerInstead));
            else
                m_held.append(message());
            return 0;
        }
        return nextCookie();
    }
    void UnInhibit(uint cookie) { calls.append(u"UnInhibit "_s + QString::number(cookie)); }

private:
    uint nextCookie() { return ++m_cookies * 100; }

    QList<QDBusMessage> m_held;
    QDBusConnection *m_bus = nullptr;
    uint m_cookies = 0;
};

// The wake lock's warnings while it lives; other messages go where they went.
class WarningLog {
public:
    WarningLog()
    {
        s_lines = &m_lines;
        s_previous = qInstallMessageHandler(&collect);
    }
    ~WarningLog()
    {
        qInstallMessageHandler(s_previous);
        s_lines = nullptr;
    }
    WarningLog(const WarningLog &) = delete;
    WarningLog &operator=(const WarningLog &) = delete;
    [[nodiscard]] const QStringList &lines() const { return m_lines; }

private:
    static void collect(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (s_lines && type == QtWarningMsg && qstrcmp(context.category, "kelvara.wake_lock") == 0)
            s_lines->append(text);
        else if (s_previous)
            s_previous(type, context, text);
    }
    static inline QStringList *s_lines = nullptr;
    static inline QtMessageHandler s_previous = nullptr;
    QStringList m_lines;
};

class ScreenSaverWakeLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!BusPeer::sessionBusAvailable())
            GTEST_SKIP() << "no session bus";
        peer = std::make_unique<BusPeer>(service, u"/org/freedesktop/ScreenSaver"_s, &saver);
        ASSERT_TRUE(peer->isServing());
        saver.setBus(&peer->bus());
    }

    bool callsBecome(const QStringList &expected)
    {
        return QTest::qWaitFor([&] { return saver.calls == expected; }, 3000);
    }

    const QString service = BusPeer::uniqueServiceName(u"screensaver"_s);
    FakeScreenSaver saver;
    std::unique_ptr<BusPeer> peer;
    const QString inhibit = u"Inhibit Kelvara: A meeting is on the screen"_s;
};

TEST_F(ScreenSaverWakeLockTest, HoldingInhibitsOnceAndLettingGoReturnsTheCookie)
{
    ScreenSaverWakeLock lock(service);
    lock.acquire();
    lock.acquire();
    EXPECT_TRUE(lock.isHeld());
    ASSERT_TRUE(callsBecome({inhibit}));
    // Nothing here shows the cookie read: this covers its way back, so that the release takes
    // the path of a lock that holds one (a late one has a test of its own).
    QTest::qWait(50);
    lock.release();
    lock.release();
    EXPECT_FALSE(lock.isHeld());
    EXPECT_TRUE(callsBecome({inhibit, u"UnInhibit 100"_s}));

    lock.acquire(); // a fresh hold asks again
    EXPECT_TRUE(callsBecome({inhibit, u"UnInhibit 100"_s, inhibit}));
}

// The screen saver answers late: a lock let go meanwhile gives the cookie back as soon as it
// comes, and one held again meanwhile keeps it without asking twice.
TEST_F(ScreenSaverWakeLockTest, AnAnswerThatComesLateFollowsTheLastWish)
{
    saver.holdAnswers = true;
    ScreenSaverWakeLock lettingGo(service);
    lettingGo.acquire();
    ASSERT_TRUE(callsBecome({inhibit}));
    lettingGo.release();
    saver.answerHeld();
    EXPECT_TRUE(callsBecome({inhibit, u"UnInhibit 100"_s}));

    saver.calls.clear();
    ScreenSaverWakeLock holdingAgain(service);
    holdingAgain.acquire();
    ASSERT_TRUE(callsBecome({inhibit}));
    holdingAgain.release();
    holdingAgain.acquire();
    saver.answerHeld();
    // Nothing shows the late cookie read and kept: this covers its way back and a wrong
    // UnInhibit's way there.
    QTest::qWait(100);
    EXPECT_EQ(saver.calls, QStringList{inhibit});
    EXPECT_TRUE(holdingAgain.isHeld());
}

TEST_F(ScreenSaverWakeLockTest, ALockDestroyedWhileHeldLetsGo)
{
    {
        ScreenSaverWakeLock lock(service);
        lock.acquire();
        ASSERT_TRUE(callsBecome({inhibit}));
        QTest::qWait(50); // as above: the cookie comes back before the lock goes
    }
    EXPECT_TRUE(callsBecome({inhibit, u"UnInhibit 100"_s}));
}

// No screen saver on the bus, or one that answers nonsense: the lock says so once and goes on
// answering as it was asked.
TEST_F(ScreenSaverWakeLockTest, WithoutAWorkingScreenSaverItLogsOnceAndCarriesOn)
{
    saver.answerInstead = u"not a cookie"_s;
    for (const QString &target : {BusPeer::uniqueServiceName(u"nobody"_s), service}) {
        WarningLog log;
        ScreenSaverWakeLock lock(target);
        for (int round = 0; round < 2; ++round) {
            lock.acquire();
            EXPECT_TRUE(lock.isHeld());
            if (round == 0) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return !log.lines().isEmpty(); }))
                    << "the failed answer is told";
            } else {
                QTest::qWait(100); // nothing shows a second answer read: this covers its way
            }
            lock.release();
            EXPECT_FALSE(lock.isHeld());
        }
        EXPECT_EQ(log.lines().size(), 1) << target.toStdString();
    }
    EXPECT_FALSE(saver.calls.join(u' ').contains(u"UnInhibit"_s));
}

} // namespace

#include "screen_saver_wake_lock_test.moc"
