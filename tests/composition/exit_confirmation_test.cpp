/*
 * Closes real top-level windows that carry an exit guard and watches whether they survive. The
 * guard is given a callable that returns whether to ask: with true, a close request is held back
 * and a question appears inside the window, with false the window goes at once. Both tests let the
 * window delete itself on closing and follow it through a QPointer, so a null pointer is the sign
 * that it really quit.
 */
#include "composition/exit_confirmation.h"
#include "support/find_child.h"
#include "support/manual_clock.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/dialogs/exit_question.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kelvara;
using kelvara::testing::childNamed;

namespace {

// Searches the window's whole child tree, so null means that no question is left in it, hidden
// ones included.
ui::ExitQuestion *shownQuestion(QWidget &window)
{
    return window.findChild<ui::ExitQuestion *>();
}

TEST(ExitGuard, CloseAsksFirstStayKeepsTheWindowAndQuitClosesIt)
{
    // On the heap because WA_DeleteOnClose deletes the window once a close is accepted; a window
    // on the stack would be destroyed twice.
    auto *window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    ui::ThemeScope::install(window, ui::ThemeExtensions::dark());
    QPointer<QWidget> alive(window);
    window->resize(1000, 700);
    new composition::ExitGuard(*window, [] { return true; });
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    struct Answer {
        const char *name;
        std::function<void(ui::ExitQuestion &)> give;
    };
    const Answer stays[] = {
        {"Stay",
         [](ui::ExitQuestion &q) {
             QTest::mouseClick(childNamed<ui::PriorityButton>(&q, u"stay"_s), Qt::LeftButton, {},
                               childNamed<ui::PriorityButton>(&q, u"stay"_s)->rect().center());
         }},
        {"Esc", [](ui::ExitQuestion &q) { QTest::keyClick(&q, Qt::Key_Escape); }},
    };
    for (const Answer &answer : stays) {
        SCOPED_TRACE(answer.name);
        window->close();
        // alive is tested first, so a window wrongly deleted by the close fails the assertion
        // instead of being dereferenced.
        ASSERT_TRUE(alive && window->isVisible());
        ui::ExitQuestion *question = shownQuestion(*window);
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->title(), u"Exit the app"_s);
        EXPECT_EQ(question->subtitle(), u"Are you sure you want to leave the application?"_s);
        EXPECT_EQ(childNamed<ui::PriorityButton>(question, u"quit"_s)->label(), u"Exit the app"_s);
        EXPECT_EQ(childNamed<ui::PriorityButton>(question, u"stay"_s)->label(),
                  u"Back, I changed my mind"_s);
        window->close(); // a second request while asking shows no second question
        EXPECT_EQ(window->findChildren<ui::ExitQuestion *>().size(), 1);
        answer.give(*question);
        kelvara::testing::ManualClock::settle(); // the answer's deferred work, a closing too
        ASSERT_TRUE(alive);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(shownQuestion(*window), nullptr);
    }

    window->close();
    ui::ExitQuestion *question = shownQuestion(*window);
    ASSERT_NE(question, nullptr);
    QTest::keyClick(childNamed<ui::PriorityButton>(question, u"quit"_s),
                    Qt::Key_Return); // the focused default
    // The deletion is deferred to the event loop, so the test has to spin it until the QPointer
    // turns null.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alive; }, 1000));
}

// Away from the home shell (the sign-in, say) closing the window quits at once.
TEST(ExitGuard, CloseQuitsAtOnceWhereTheShellDoesNotAsk)
{
    auto *window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> alive(window);
    new composition::ExitGuard(*window, [] { return false; });
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->close();
    EXPECT_EQ(shownQuestion(*window), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alive; }, 1000));
}

} // namespace
