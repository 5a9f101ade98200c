/*
 * Types into the join prompt and checks its message, its remember box and its height. The prompt
 * only reports a tap on the box through onToggleRemember; the tick changes when the owner, here
 * the test, hands the new value back with setOptions. Resizing is animated, so tests either jump
 * to its end with finishAnimations or step through it with a ManualClock.
 */
#include "features/profile/ui/join_name_prompt.h"
#include "support/manual_clock.h"
#include "support/png_grab.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/pages/backgrounds.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {
using Prompt = profile::JoinNamePrompt;

// The prompt in a window, with the pre-join screen's part played by the test: it counts the
// toggles and hands the flags back.
class JoinNamePromptTest : public ::testing::Test {
protected:
    // Replaces whatever onToggleRemember the caller passed, so taps are counted in every test that
    // opens the prompt here.
    void open(const QString &name, Prompt::Options options = {})
    {
        options.onToggleRemember = [this] { ++toggles; };
        window = std::make_unique<ui::AppBackground>();
        window->resize(420, 200);
        prompt = new Prompt(name, options, window.get());
        prompt->setGeometry(20, 20, 380, prompt->sizeHint().height());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    QLineEdit *input() const { return qobject_cast<QLineEdit *>(prompt->field()->input()); }
    // None while the prompt hides it.
    ui::LabeledCheckbox *rememberBox() const
    {
        return prompt->findChild<ui::LabeledCheckbox *>(u"rememberName"_s);
    }
    // Empties the field first, then inserts the text in one piece, so the prompt's filter sees it
    // whole and not key by key. Finishing the animations lets the box be checked at once.
    void retype(const QString &text)
    {
        input()->selectAll();
        QTest::keyClick(input(), Qt::Key_Delete);
        input()->insert(text); // a paste
        prompt->finishAnimations();
    }

    std::unique_ptr<QWidget> window;
    Prompt *prompt = nullptr;
    int toggles = 0;
};

TEST_F(JoinNamePromptTest, ChecksTheTrimmedNameAndOffersTheBoxOnlyForAValidOne)
{
    open(QString());
    const QString tooShort = u"The name cannot be shorter than two characters"_s;
    EXPECT_EQ(prompt->field()->messageText(), tooShort) << "an empty field is wrong at once";
    struct Case {
        QString typed;
        bool valid;
    };
    // Length is counted after trimming: " a " has three characters but counts as one and fails,
    // while "ab  " counts as two and passes.
    const Case cases[] = {
        {u"a"_s, false}, {u" a "_s, false}, {u"ab"_s, true}, {u"ab  "_s, true}, {u"Анна"_s, true},
    };
    for (const Case &c : cases) {
        retype(c.typed);
        EXPECT_EQ(prompt->field()->messageText(), c.valid ? QString() : tooShort)
            << c.typed.toStdString();
        EXPECT_EQ(rememberBox() != nullptr, c.valid) << c.typed.toStdString();
    }
}

TEST_F(JoinNamePromptTest, KeepsOnlyAdmittedCharactersUpToFifty)
{
    open(QString());
    // Characters that are not admitted are dropped and the rest is kept, not the whole paste
    // refused. The letter ё goes in both cases while other Cyrillic letters stay, a line break
    // leaves no space behind, and 70 characters are cut to 50.
    const std::pair<QString, QString> pasted[] = {
        {u"Ёлка ёж"_s, u"лка ж"_s},
        {u"Anna, Maria!"_s, u"Anna Maria"_s},
        {u"a_b.c-d"_s, u"a_b.c-d"_s},
        {u"two\nlines"_s, u"twolines"_s},
        {QString(70, u'x'), QString(50, u'x')},
    };
    for (const auto &[typed, kept] : pasted) {
        retype(typed);
        EXPECT_EQ(prompt->name(), kept) << typed.toStdString();
    }
}

TEST_F(JoinNamePromptTest, GuestsAndTheWaitingRoomGetNoBox)
{
    open(u"Anna"_s, {.offerRemember = false, .onToggleRemember = {}});
    EXPECT_EQ(rememberBox(), nullptr) << "a guest";
    // These options replace the earlier ones whole, so offerRemember is back at its default and
    // the box is now hidden because the name can't be edited.
    prompt->setOptions({.editable = false, .onToggleRemember = [this] { ++toggles; }});
    prompt->finishAnimations();
    EXPECT_EQ(rememberBox(), nullptr) << "in the waiting room";
    EXPECT_FALSE(input()->isEnabled());
}

TEST_F(JoinNamePromptTest, TheBoxReportsTapsAndShowsTheHeldValueWithTheHeightFollowing)
{
    open(u"Anna"_s);
    ASSERT_NE(rememberBox(), nullptr);
    const int withBox = prompt->height();
    auto *box = rememberBox();
    // Aims at the tick square itself, not at the middle of the whole control.
    QTest::mouseClick(box, Qt::LeftButton, {}, box->boxRect().center());
    EXPECT_EQ(toggles, 1);
    EXPECT_FALSE(rememberBox()->fillColor().has_value()) << "the value waits for the screen";
    prompt->setOptions({.remember = true, .onToggleRemember = [this] { ++toggles; }});
    EXPECT_TRUE(rememberBox()->fillColor().has_value());
    grabToPng(*window, u"join_name_prompt"_s);

    // Made before the text changes, so that the resize started by the change runs on this clock.
    ManualClock clock;
    input()->setText(u"A"_s);
    EXPECT_EQ(rememberBox(), nullptr);
    EXPECT_EQ(prompt->height(), withBox) << "not at once";
    const auto half = std::chrono::milliseconds(Prompt::kResizeMs / 2);
    clock.advance(half);
    const int middle = prompt->height();
    clock.advance(half);
    const int withoutBox = prompt->height();
    EXPECT_LT(withoutBox, withBox - 24);
    // Halfway through the time the height is halfway too, cut to a whole pixel: from 120 to 81 it
    // would be int(100.5) = 100.
    EXPECT_EQ(middle, int(withBox + (withoutBox - withBox) * 0.5)) << "shrinking evenly";

    // The options were not set again: the prompt kept the remembered value while the box was gone.
    input()->setText(u"Anna"_s);
    prompt->finishAnimations();
    ASSERT_NE(rememberBox(), nullptr);
    EXPECT_TRUE(rememberBox()->fillColor().has_value()) << "back with its previous value";
    EXPECT_EQ(prompt->height(), withBox);
}

} // namespace
} // namespace kelvara::testing
