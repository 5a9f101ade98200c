/*
 * Drives a two-card notification stack on a manual clock, with taps and timeouts reporting into
 * one list of ids, to check that the tick arriving while a tapped card fades does not also take
 * the card behind it.
 */
#include "support/manual_clock.h"
#include "ui_kit/notices/notification_stack.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace kelvara::ui {
namespace {

using testing::ManualClock;

TEST(NotificationStackLifecycle, TheTimerWaitsForTheFirstTimedCardStillFading)
{
    ManualClock clock;
    QWidget w;
    w.resize(600, 300);
    std::vector<QString> dismissed;
    auto *stack =
        new NotificationStackView([&](const QString &id) { dismissed.push_back(id); }, &w);
    stack->setGeometry(w.rect());
    w.show();
    stack->setNotifications({{u"a"_s, NotificationKind::info, u"A"_s, {}, true, {}},
                             {u"b"_s, NotificationKind::info, u"B"_s, {}, true, {}}});
    clock.advance(400ms);
    QTest::mouseClick(stack, Qt::LeftButton, {}, {3, 290}); // beside the cards: the pile opens
    ASSERT_TRUE(stack->expanded());
    clock.advance(2500ms);

    // Tapped 100 ms before the clock's tick, the first card is still fading when it comes.
    QTest::mouseClick(stack, Qt::LeftButton, {}, stack->cardRect(0).center().toPoint());
    // The tap lands at 400 + 2500 = 2900 ms; this step reaches 3500, past the tick at 3000, and
    // the last one reaches 6500, late enough for b to go as well.
    clock.advance(600ms);
    EXPECT_EQ(dismissed, std::vector<QString>{u"a"_s}) << "the card behind it waits its turn";
    clock.advance(3000ms);
    EXPECT_EQ(dismissed, (std::vector<QString>{u"a"_s, u"b"_s}));
}

} // namespace
} // namespace kelvara::ui
