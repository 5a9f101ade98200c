// The breakout rooms' two confirmations: their texts in both languages and how each answers.
#include "core/texts/localization_scope.h"
#include "features/participants/ui/breakout/session_room_dialogs.h"
#include "support/find_child.h"
#include "support/manual_clock.h"
#include "support/png_grab.h"
#include "support/themed_window_test.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/dialogs/exit_question.h"
#include "ui_kit/dialogs/modal_frame.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;
using namespace kelvara;
using kelvara::testing::childNamed;

namespace {

using Open = ui::ExitQuestion *(*)(QWidget *, std::function<void(bool)>);

// The name serves three purposes: the object name the dialog must carry, the name of its picture
// and the label in failure traces.
struct DialogCase {
    const char *name;
    Open open;
    QString titleRu, titleEn, subtitleRu, subtitleEn, yesRu, yesEn;
};

// The empty subtitles of the first case are expectations too: that dialog must show none in either
// language.
const DialogCase kDialogs[] = {
    {"resetDistributionDialog",
     room::openResetDistributionDialog,
     u"Вы действительно хотите сбросить распределение?"_s,
     u"Are you sure you want to reset the distribution?"_s,
     {},
     {},
     u"Сбросить"_s,
     u"Reset"_s},
    {"closeSessionRoomsDialog", room::openCloseSessionRoomsDialog,
     u"Вы хотите закрыть сессионные комнаты?"_s, u"Do you want to close session rooms?"_s,
     u"Все участники будут перенаправлены в общий зал"_s,
     u"All participants will be redirected to the common room"_s, u"Закрыть залы"_s,
     u"Close the halls"_s},
};

class SessionRoomDialogs : public kelvara::testing::ThemedWindowTest {
protected:
    SessionRoomDialogs()
        : ThemedWindowTest({1280, 800})
    {
    }
};

TEST_F(SessionRoomDialogs, ShowTheirTextsInBothLanguagesWithinTheSmallCard)
{
    for (const DialogCase &dialog : kDialogs) {
        for (const Language language : {Language::ru, Language::en}) {
            SCOPED_TRACE(std::string(dialog.name) + (language == Language::ru ? " ru" : " en"));
            // Set before the dialog opens, so that it is built with the texts of the language
            // under test.
            setLanguage(language);
            const bool ru = language == Language::ru;
            ui::ExitQuestion *shown = dialog.open(&m_window, [](bool) {});
            EXPECT_EQ(shown->objectName(), QString::fromLatin1(dialog.name));
            EXPECT_EQ(shown->title(), ru ? dialog.titleRu : dialog.titleEn);
            EXPECT_EQ(shown->subtitle(), ru ? dialog.subtitleRu : dialog.subtitleEn);
            EXPECT_EQ(childNamed<ui::PriorityButton>(shown, u"quit"_s)->label(),
                      ru ? dialog.yesRu : dialog.yesEn);
            EXPECT_EQ(childNamed<ui::PriorityButton>(shown, u"stay"_s)->label(),
                      ru ? u"Оставить"_s : u"Keep"_s);
            EXPECT_LE(shown->findChild<ui::AppModal *>()->cardRect().width(), 547);
            // Both languages would use the same picture name, so only the English one is grabbed.
            if (!ru)
                kelvara::testing::grabToPng(m_window, QString::fromLatin1(dialog.name));
            // Nobody answers in this test, so the dialog is removed by hand before the next one
            // opens over the same window.
            delete shown;
        }
    }
}

// Only the confirming button answers true; Keep, Esc and a tap outside the card answer false.
TEST_F(SessionRoomDialogs, OnlyTheConfirmingButtonAnswersTrueAndEachAnswersOnce)
{
    // The buttons are looked up by object name, not by label, so one language is enough for this
    // test.
    setLanguage(Language::en);
    struct Answer {
        const char *name;
        std::function<void(ui::ExitQuestion &)> give;
        bool answer;
    };
    const auto tap = [](QWidget *button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    };
    // Four ways to answer for each of the two dialogs, eight runs in all, each with a newly opened
    // dialog and an empty list of answers.
    const Answer answers[] = {
        {"confirm",
         [&](ui::ExitQuestion &q) { tap(childNamed<ui::PriorityButton>(&q, u"quit"_s)); }, true},
        {"Keep", [&](ui::ExitQuestion &q) { tap(childNamed<ui::PriorityButton>(&q, u"stay"_s)); },
         false},
        {"Esc", [](ui::ExitQuestion &q) { QTest::keyClick(&q, Qt::Key_Escape); }, false},
        {"outside",
         [](ui::ExitQuestion &q) {
             // The point is relative to the modal's own top left corner, far enough into it to
             // miss the card.
             QTest::mouseClick(q.findChild<ui::AppModal *>(), Qt::LeftButton, {}, {4, 4});
         },
         false},
    };
    for (const DialogCase &dialog : kDialogs) {
        for (const Answer &answer : answers) {
            SCOPED_TRACE(std::string(dialog.name) + " " + answer.name);
            QList<bool> given;
            // Becomes null by itself once the dialog is destroyed, which is what the last check of
            // the loop reads.
            QPointer<ui::ExitQuestion> shown =
                dialog.open(&m_window, [&](bool yes) { given.append(yes); });
            answer.give(*shown);
            // Still reaches into the dialog, so an answer must not destroy it on the spot; it may
            // go only once the events are settled below.
            childNamed<ui::PriorityButton>(shown, u"quit"_s)
                ->click(); // a second answer is not heard
            kelvara::testing::ManualClock::settle();
            // Comparing the whole list checks both the value and the count: Esc followed by the
            // extra click must leave {false}, and {false, true} would mean the second answer got
            // through. For the confirming button a repeat would show as {true, true}.
            EXPECT_EQ(given, QList<bool>{answer.answer});
            EXPECT_TRUE(shown.isNull()) << "the dialog goes with its answer";
        }
    }
}

} // namespace
