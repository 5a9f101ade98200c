// Paced work across views: one beat a frame for all of them, whatever they do to each other.
#include "ui_kit/painting/frame_pacer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kelvara::ui {
namespace {

TEST(FramePacer, PacersAskingInOneFrameRunInOneTurnAndAskingAgainWaitsAFrame)
{
    std::vector<char> order;
    bool laterTurn = false;
    FramePacer *second = nullptr;
    FramePacer first(nullptr, [&] {
        order.push_back('a');
        // Anything posted now runs in a later turn than this beat.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { laterTurn = true; }, Qt::QueuedConnection);
        second->request(); // already waiting: it runs in this beat, once
    });
    FramePacer secondPacer(nullptr, [&] {
        order.push_back(laterTurn ? 'B' : 'b');
        first.request();
    });
    second = &secondPacer;
    first.request();
    secondPacer.request();
    first.request();
    ASSERT_TRUE(QTest::qWaitFor([&] { return order.size() >= 2; }));
    EXPECT_EQ(order, (std::vector<char>{'a', 'b'}));

    QElapsedTimer sinceBeat;
    sinceBeat.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return order.size() >= 3; }));
    EXPECT_GE(sinceBeat.elapsed(), FramePacer::kFrameMs - 2) << "the next beat is a frame later";
    EXPECT_FALSE(first.isPending());
}

TEST(FramePacer, APacerEndedOrServedByOtherMeansInABeatDoesNotRun)
{
    int ranGone = 0;
    int ranServed = 0;
    auto gone = std::make_unique<FramePacer>(nullptr, [&] { ++ranGone; });
    FramePacer served(nullptr, [&] { ++ranServed; });
    FramePacer ender(nullptr, [&] {
        gone.reset();
        served.ran();
    });
    ender.request();
    gone->request();
    served.request();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !gone && !served.isPending(); }));
    QTest::qWait(FramePacer::kFrameMs * 2);
    EXPECT_EQ(ranGone, 0);
    EXPECT_EQ(ranServed, 0);
}

} // namespace
} // namespace kelvara::ui
