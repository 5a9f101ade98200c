#include "base/state/detach.h"
#include "base/state/state_holder.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>

#include <chrono>
#include <stdexcept>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

QStringList g_warnings;

void keepWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        g_warnings << message;
}

class DetachTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_warnings.clear();
        m_previous = qInstallMessageHandler(keepWarning);
    }
    void TearDown() override { qInstallMessageHandler(m_previous); }

    // Lets the timers of suspended tasks fire until `count` warnings are logged.
    static bool warned(qsizetype count)
    {
        return QTest::qWaitFor([count] { return g_warnings.size() >= count; }, 5000);
    }

private:
    QtMessageHandler m_previous = nullptr;
};

QCoro::Task<int> throwsLater(bool standard)
{
    co_await QCoro::sleepFor(1ms);
    if (standard)
        throw std::runtime_error("disk full");
    throw 7;
}

QCoro::Task<> finishesLater(bool *done)
{
    co_await QCoro::sleepFor(1ms);
    *done = true;
}

struct Boom {};
struct Fine {};
struct Seen {
    int handled = 0;
    friend bool operator==(const Seen &, const Seen &) = default;
};

class ThrowingHolder final : public kelvara::StateHolder<Seen, std::variant<Boom, Fine>> {
public:
    ThrowingHolder()
        : StateHolder(Seen{})
    {
        on<Boom>(&ThrowingHolder::onBoom, kelvara::HandlerPolicy::Droppable);
        on<Fine>([this](const Fine &) { publish({state().handled + 1}); });
    }

private:
    QCoro::Task<> onBoom(const Boom &)
    {
        co_await QCoro::sleepFor(1ms);
        throw 42; // not a std::exception
    }
};

} // namespace

TEST_F(DetachTest, LogsWhatTheTaskThrowsUnderItsContext)
{
    kelvara::detach(throwsLater(true), u"Uploading the avatar"_s);
    kelvara::detach(throwsLater(false), u"Refreshing the list"_s);
    bool done = false;
    kelvara::detach(finishesLater(&done), u"Quiet work"_s);
    ASSERT_TRUE(warned(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));

    EXPECT_EQ(g_warnings, (QStringList{u"Uploading the avatar failed: disk full"_s,
                                       u"Refreshing the list failed with an exception of "
                                       u"unknown type"_s}));
}

TEST_F(DetachTest, StateHolderLogsAFailedHandlerAndKeepsHandlingEvents)
{
    ThrowingHolder holder;
    holder.add(Boom{});
    ASSERT_TRUE(warned(1));
    EXPECT_TRUE(g_warnings.front().startsWith(u"StateHolder: the handler of event case 0"_s));

    // The droppable handler is free again after its failure.
    holder.add(Boom{});
    holder.add(Fine{});
    ASSERT_TRUE(warned(2));
    EXPECT_EQ(g_warnings.size(), 2);
    EXPECT_EQ(holder.state().handled, 1);
}
