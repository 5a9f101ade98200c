/*
 * Copies text through a fake clipboard and checks that a notice follows, and that empty text
 * leaves both clipboard and notices untouched.
 */
#include "core/holders/notification_bloc.h"
#include "core/texts/localization_scope.h"
#include "features/chat/ui/copy_text.h"
#include "support/fake_clipboard.h"
#include "ui_kit/notices/in_app_notices.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

TEST(CopyText, TheTextGoesToTheClipboardThenTheNoticeSaysSoAndNothingIsCopiedWithoutText)
{
    core::NotificationBloc notices;
    // The notice target is registered by pointer, so it has to be cleared before this local bloc
    // goes out of scope.
    ui::showNoticesThrough(&notices);
    QWidget screen;
    // This scope is why the expected title is Russian.
    new LocalizationScope(&screen, LocalizedTexts(Language::ru));
    FakeClipboard clipboard;
    clipboard.setText(u"before"_s);

    chat::copyTextAndTell(&screen, clipboard, QString());
    EXPECT_EQ(clipboard.text(), u"before"_s);
    EXPECT_TRUE(notices.state().alerts.isEmpty());

    chat::copyTextAndTell(&screen, clipboard, u"Встречаемся в 10"_s);
    EXPECT_EQ(clipboard.text(), u"Встречаемся в 10"_s);
    ASSERT_EQ(notices.state().alerts.size(), 1);
    EXPECT_EQ(notices.state().alerts.front().title, u"Текст скопирован в буфер обмена"_s);
    ui::showNoticesThrough(nullptr);
}

} // namespace
} // namespace kelvara::testing
