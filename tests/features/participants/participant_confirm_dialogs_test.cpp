// The ban, remove and unban confirmations: their texts in both languages and that only the
// confirming button acts.
#include "core/texts/localization_scope.h"
#include "features/participants/ui/moderation/participant_confirm_dialogs.h"
#include "support/find_child.h"
#include "support/manual_clock.h"
#include "support/png_grab.h"
#include "support/themed_window_test.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kelvara;
using kelvara::testing::childNamed;

namespace {

using Open = room::ParticipantConfirmDialog *(*)(QWidget *, const QString &, std::function<void()>);

// One dialog under test: its opener, which takes the parent, the participant's name and the action
// to confirm, and the texts expected in each language. The name field is both the expected object
// name and the label in failure traces.
struct DialogCase {
    const char *name;
    Open open;
    QString questionRu, questionEn, confirmRu, confirmEn, keepRu, keepEn;
};

// The name "Ива %1 н" checks that it goes in literally, placeholders and all.
const DialogCase kDialogs[] = {
    {"banParticipantDialog", room::openBanParticipantDialog, u"Хотите заблокировать Ива %1 н?"_s,
     u"Do you want to ban Ива %1 н?"_s, u"Заблокировать"_s, u"Ban"_s, u"Оставить"_s, u"Keep"_s},
    {"removeParticipantDialog", room::openRemoveParticipantDialog,
     u"Хотите удалить Ива %1 н из списка участников?"_s,
     u"Do you want to remove Ива %1 н from the participant list?"_s, u"Удалить"_s, u"Delete"_s,
     u"Оставить"_s, u"Keep"_s},
    {"unbanParticipantDialog", room::openUnbanParticipantDialog,
     u"Хотите разблокировать Ива %1 н?"_s, u"Do you want to unban Ива %1 н?"_s, u"Да"_s, u"Yes"_s,
     u"Нет"_s, u"No"_s},
};

class ParticipantConfirmDialogs : public kelvara::testing::ThemedWindowTest {
protected:
    // Large enough to hold the 360 px card and leave space around it for the tap outside.
    ParticipantConfirmDialogs()
        : ThemedWindowTest({900, 700})
    {
    }
};

TEST_F(ParticipantConfirmDialogs, ShowTheirTextsInBothLanguagesOnA360PxCard)
{
    for (const DialogCase &dialog : kDialogs) {
        for (const Language language : {Language::ru, Language::en}) {
            SCOPED_TRACE(std::string(dialog.name) + (language == Language::ru ? " ru" : " en"));
            setLanguage(language);
            const bool ru = language == Language::ru;
            // A QPointer turns null when the dialog is deleted, which is how the end of the dialog
            // is checked without touching freed memory.
            QPointer<room::ParticipantConfirmDialog> shown =
                dialog.open(&m_window, u"Ива %1 н"_s, [] {});
            // Lets the pending show and layout events run, so the sizes and positions below are
            // the final ones.
            QApplication::processEvents();
            EXPECT_EQ(shown->objectName(), QString::fromLatin1(dialog.name));
            EXPECT_EQ(shown->question(), ru ? dialog.questionRu : dialog.questionEn);
            EXPECT_EQ(childNamed<ui::PriorityButton>(shown, u"confirm"_s)->label(),
                      ru ? dialog.confirmRu : dialog.confirmEn);
            EXPECT_EQ(childNamed<ui::PriorityButton>(shown, u"keep"_s)->label(),
                      ru ? dialog.keepRu : dialog.keepEn);
            EXPECT_EQ(shown->width(), 360);
            // A QRect's bottom() is its last row, so a button at y 100 with height 40 ends at 139
            // and the next may start at 140. The strict comparison thus allows touching but no
            // overlap.
            EXPECT_LT(childNamed<ui::PriorityButton>(shown, u"confirm"_s)->geometry().bottom(),
                      childNamed<ui::PriorityButton>(shown, u"keep"_s)->geometry().top())
                << "the confirming button is above the keeping one";
            EXPECT_EQ(childNamed<ui::PriorityButton>(shown, u"confirm"_s)->width(),
                      childNamed<ui::PriorityButton>(shown, u"keep"_s)->width());
            EXPECT_TRUE(m_window.rect().contains(shown->parentWidget()->geometry()));
            if (!ru)
                kelvara::testing::grabToPng(m_window, QString::fromLatin1(dialog.name));
            shown->dismiss();
            // Lets the closing finish before the dialog and its veil are looked for, and leaves
            // the window empty for the next round.
            kelvara::testing::ManualClock::settle();
            EXPECT_TRUE(shown.isNull());
            EXPECT_EQ(m_window.findChild<ui::DialogVeil *>(), nullptr) << "the veil goes too";
        }
    }
}

// Only the confirming button acts, once; keeping, Esc, a tap outside or dismiss() call nothing.
TEST_F(ParticipantConfirmDialogs, OnlyTheConfirmingButtonActsAndOnlyOnce)
{
    setLanguage(Language::en);
    // Sends a real mouse press and release to the button's middle, so the event goes the way a
    // user's would.
    const auto tap = [](QWidget *button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    };
    // One way of answering and how often the action must then have run. A negative count marks a
    // gesture that is no answer: the dialog must stay open.
    struct Answer {
        const char *name;
        std::function<void(room::ParticipantConfirmDialog &)> give;
        int calls;
    };
    const Answer answers[] = {
        {"confirm", [&](auto &d) { tap(childNamed<ui::PriorityButton>(&d, u"confirm"_s)); }, 1},
        {"keep", [&](auto &d) { tap(childNamed<ui::PriorityButton>(&d, u"keep"_s)); }, 0},
        {"Esc",
         [](auto &d) {
             // Esc is sent to the confirming button on purpose: even from there it must not
             // confirm.
             QTest::keyClick(childNamed<ui::PriorityButton>(&d, u"confirm"_s), Qt::Key_Escape);
         },
         0},
        {"outside",
         [](auto &d) {
             // The dialog's parent covers the area around the card, and a point near its corner
             // misses the card.
             QTest::mouseClick(d.parentWidget(), Qt::LeftButton, {}, {4, 4});
         },
         0},
        {"inside the card",
         [](auto &d) {
             QTest::mouseClick(&d, Qt::LeftButton, {}, {6, 6});
         },
         -1},
        {"dismiss", [](auto &d) { d.dismiss(); }, 0},
        // The keyboard starts on the safe answer: Enter at once keeps.
        {"Enter at once",
         [](auto &d) {
             // Reads the focus before anything is pressed, since the starting focus is itself what
             // is checked. A failed ASSERT leaves only this lambda, and the checks after it still
             // run.
             QWidget *focused = QApplication::focusWidget();
             ASSERT_EQ(focused, childNamed<ui::PriorityButton>(&d, u"keep"_s));
             QTest::keyClick(focused, Qt::Key_Return);
         },
         0},
    };
    for (const DialogCase &dialog : kDialogs) {
        for (const Answer &answer : answers) {
            SCOPED_TRACE(std::string(dialog.name) + " " + answer.name);
            // Starts from zero for each pair of dialog and answer, so a count cannot carry over.
            int calls = 0;
            QPointer<room::ParticipantConfirmDialog> shown =
                dialog.open(&m_window, u"Ann"_s, [&] { ++calls; });
            QApplication::processEvents();
            answer.give(*shown);
            if (answer.calls < 0) {
                EXPECT_FALSE(shown.isNull()) << "a tap on the card itself is no answer";
                EXPECT_EQ(calls, 0);
                shown->dismiss();
                continue;
            }
            // The dialog may be deleted already, hence the check. If it is still closing, a direct
            // click on the confirming button must change nothing: after "confirm" the count stays
            // 1, after "keep" it stays 0.
            if (shown)
                childNamed<ui::PriorityButton>(shown, u"confirm"_s)
                    ->click(); // a second answer is not heard
            kelvara::testing::ManualClock::settle();
            // Counted only after settling, so an action that runs late, while the dialog closes,
            // is caught too.
            EXPECT_EQ(calls, answer.calls);
            EXPECT_TRUE(shown.isNull()) << "the dialog goes with its answer";
        }
    }
    kelvara::testing::ManualClock::settle();
}

} // namespace
