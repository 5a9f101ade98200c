/*
 * Leads the updated terms dialog through one run: confirm is blocked until the box is ticked and
 * blocked again once it is unticked. A click beside the dialog and Esc leave it open, while a
 * click on the unblocked confirm closes it and stores the consent.
 */
#include "settings_window_fixture.h"

#include "features/settings/ui/updated_terms_dialog.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/dialogs/dialog_veil.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

class UpdatedTermsDialogTest : public SettingsWindowFixture {};

TEST_F(UpdatedTermsDialogTest, ConfirmWaitsForTheTickAndOnlyItCloses)
{
    host->resize(1000, 700);
    host->show();
    settings::showUpdatedTermsOfUseDialog(host.get(), services());
    auto *confirm = host->findChild<ui::PriorityButton *>(u"termsConfirm"_s);
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(confirm->tappable());
    grabToPng(*host, u"updated_terms_dialog"_s);

    ASSERT_NO_FATAL_FAILURE(tap(u"termsAccepted"_s));
    EXPECT_TRUE(confirm->tappable());
    ASSERT_NO_FATAL_FAILURE(tap(u"termsAccepted"_s));
    EXPECT_FALSE(confirm->tappable());
    // Filtering by the start of the text keeps other records out, and comparing the whole list
    // fixes the order: first true, then false.
    QStringList texts;
    for (const auto &entry : log.entries())
        if (entry.description.startsWith(u"Agree"_s))
            texts << entry.description;
    EXPECT_EQ(texts, (QStringList{u"Agree with new terms of use toggled to true"_s,
                                  u"Agree with new terms of use toggled to false"_s}));

    auto *veil = host->findChild<ui::DialogVeil *>();
    ASSERT_NE(veil, nullptr);
    // A point close to the corner of the veil, away from the dialog.
    QTest::mouseClick(veil, Qt::LeftButton, {}, QPoint(4, 4));
    QTest::keyClick(veil, Qt::Key_Escape);
    EXPECT_TRUE(confirm->isVisibleTo(host.get())) << "neither a tap beside it nor Esc closes it";

    // The second tap left the box unticked, so it is ticked once more before confirming.
    ASSERT_NO_FATAL_FAILURE(tap(u"termsAccepted"_s));
    QTest::mouseClick(confirm, Qt::LeftButton, {}, confirm->rect().center());
    // The dialog need not be gone when the click returns, so the test waits until it is no longer
    // found below host.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return !host->findChild<settings::UpdatedTermsOfUseDialog *>(); }, 2000));
    EXPECT_TRUE(restarted()->state().isAgreeWithNewTermsOfUse);
}

} // namespace
} // namespace kelvara::testing
