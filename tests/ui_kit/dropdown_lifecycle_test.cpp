/*
 * Checks that a dropdown given new items while open swaps its rows in place, whether the caller
 * does it directly or from inside the choice callback. Time moves by hand through ManualClock, so
 * the test decides when the opening and closing animations end. After each change of items,
 * settle() runs before the rows are counted.
 */
#include "support/manual_clock.h"
#include "ui_kit/controls/buttons/kit_control.h"
#include "ui_kit/controls/lists/dropdowns.h"
#include "ui_kit/overlay/popup_surface.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::ui {
namespace {

using testing::ManualClock;

std::vector<DropdownItem> numbers(int n)
{
    std::vector<DropdownItem> items;
    for (int i = 1; i <= n; ++i)
        items.push_back({i, QString::number(i), {}});
    return items;
}

TEST(DropdownLifecycle, NewItemsReplaceTheOpenRowsEvenWhenAChoiceBroughtThem)
{
    ManualClock clock;
    QWidget w;
    w.resize(600, 500);
    w.show();
    auto *dropdown = new AppDropdown(numbers(3), 1, {}, &w);
    dropdown->setGeometry(16, 16, 300, dropdown->sizeHint().height());
    dropdown->show();
    // The caller answers a choice with a shorter list, from inside the row's own click.
    dropdown->setOnChanged([&](const QVariant &) { dropdown->setItems(numbers(2)); });
    dropdown->toggle();
    // Plays the opening to its end, so that an animation seen after setItems() could only come
    // from the list opening a second time.
    clock.advance(std::chrono::milliseconds(AppDropdown::kAnimMs));
    dropdown->setItems(numbers(5));
    ManualClock::settle();
    ASSERT_NE(dropdown->list(), nullptr);
    EXPECT_EQ(dropdown->list()->content()->findChildren<KitControl *>(u"option"_s).size(), 5);
    EXPECT_FALSE(dropdown->list()->isAnimating()) << "an open list does not open again";

    // This click swaps the rows while the clicked row is still handling it. Five rows become two,
    // and old rows left in the content would push the count above 2.
    QTest::mouseClick(dropdown->list()->content()->findChildren<KitControl *>(u"option"_s)[0],
                      Qt::LeftButton);
    ManualClock::settle();
    ASSERT_NE(dropdown->list(), nullptr);
    EXPECT_EQ(dropdown->list()->content()->findChildren<KitControl *>(u"option"_s).size(), 2);
    EXPECT_TRUE(dropdown->isOpen());
    // Closing takes the delay plus the animation, so the list is still open just before this.
    // Advancing by either part alone would not cover the whole close.
    clock.advance(std::chrono::milliseconds(AppDropdown::kCloseDelayMs + AppDropdown::kAnimMs));
    EXPECT_FALSE(dropdown->isOpen());
    EXPECT_EQ(dropdown->list(), nullptr) << "the choice still closes the rebuilt list";
}

} // namespace
} // namespace kelvara::ui
