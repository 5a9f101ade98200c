/*
 * Drives the two update pages through real widgets: each is built, sized, shown, grabbed to a PNG
 * and then checked through the KitLabel children found under it. The prompt page is also clicked,
 * and its two callbacks count what the clicks reach.
 */
#include "features/home/ui/update_pages.h"
#include "support/find_child.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

// Clicks the middle of the control through QTest, so the press and release go through the widget's
// own mouse handling. The control must not be null, because its rectangle is read here.
void tap(QWidget *control)
{
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

TEST(UpdatePrompt, UpdateNowWithoutAStoreStaysAndRemindMeLaterCloses)
{
    int asked = 0, closed = 0;
    // Both callbacks hold references to the counters, which are declared first and so outlive the
    // page. Returning false from openStore reports that no store was opened, the case in which the
    // page must not close.
    home::UpdatePromptPage page({.openStore =
                                     [&asked] {
                                         ++asked;
                                         return false;
                                     },
                                 .close = [&closed] { ++closed; }});
    page.resize(900, 600);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    grabToPng(page, u"update_prompt"_s);
    const QStringList shown = [&] {
        QStringList texts;
        for (const auto *label : page.findChildren<ui::KitLabel *>())
            texts << label->text();
        return texts;
    }();
    EXPECT_TRUE(shown.contains(u"Update available"_s));
    EXPECT_TRUE(shown.contains(u"The current application update is available for installation."
                               u"\n\nWe recommend updating Kelvara as soon as possible."_s));

    tap(childNamed<ui::PriorityButton>(&page, u"updateNow"_s));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(closed, 0) << "the prompt stays";
    // The order of the taps matters: closed is still 0 after the first one, so a count of 1 here
    // can only come from this button.
    tap(childNamed<ui::PriorityButton>(&page, u"remindLater"_s));
    EXPECT_EQ(closed, 1);
}

TEST(ForcedUpdate, ShowsTheTitleAndEachText)
{
    home::ForcedUpdatePage page(u"The application needs an update"_s, {u"5.2.0"_s, u"Soon"_s});
    page.resize(900, 600);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    grabToPng(page, u"forced_update"_s);
    QStringList texts;
    for (const auto *label : page.findChildren<ui::KitLabel *>())
        texts << label->text();
    // Comparing whole lists fixes the order, title first, and also fails on a missing or
    // additional KitLabel.
    EXPECT_EQ(texts, (QStringList{u"The application needs an update"_s, u"5.2.0"_s, u"Soon"_s}));
}

} // namespace
} // namespace kelvara::testing
