// Passing a meeting on: an audience's share panel with its messenger buttons, and "Link to room"
// with the owner's way to the single-use links.
#include "core/config/platform_flags.h"
#include "core/texts/localization_scope.h"
#include "features/meetings/ui/link_to_room_dialog.h"
#include "features/meetings/ui/meeting_share_panel.h"
#include "support/fake_url_launcher.h"
#include "support/find_child.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/pages/backgrounds.h"

#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

// The panel receives this link ready made, so the messenger addresses can be checked against its
// encoded form.
const QString kLink = u"https://kelvara.example/broadcast/r-1"_s;

void tap(QWidget *control)
{
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

class MeetingSharePanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        new LocalizationScope(&window, LocalizedTexts(Language::en));
        window.resize(444, 640);
        (new QVBoxLayout(&window))->setAlignment(Qt::AlignTop);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    meetings::MeetingSharePanel *addPanel()
    {
        meetings::MeetingSharePanel::Services services;
        services.launcher = launcher;
        // This callback is given only a widget and no text, so the fixture can count link copies
        // but not see what was copied. The code goes through copyWithNotice, which passes both
        // text and notice.
        services.copyLink = [this](QWidget *) { ++linkCopies; };
        services.copyWithNotice = [this](QWidget *, const QString &text, const QString &notice) {
            copied.append(text);
            notices.append(notice);
        };
        auto *panel = new meetings::MeetingSharePanel(u"For viewers"_s, u"r-1"_s, kLink,
                                                      std::move(services), &window);
        window.layout()->addWidget(panel);
        return panel;
    }

    ui::AppBackground window;
    // Shared with the panel, so a test can change which programs are installed after the panel is
    // built and then read what was opened.
    std::shared_ptr<FakeUrlLauncher> launcher = std::make_shared<FakeUrlLauncher>();
    int linkCopies = 0;
    QStringList copied, notices;
};

TEST_F(MeetingSharePanelTest, TheCodeAndTheLinkAreCopiedAndMessengersGetTheAudiencesLink)
{
    auto *panel = addPanel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->isVisible(); }));
    EXPECT_EQ(childNamed<ui::AppTextField>(panel, u"sharePanelCode"_s)->text(), u"r-1"_s);
    tap(childNamed<QWidget>(panel, u"sharePanelCopyCode"_s));
    EXPECT_EQ(copied, QStringList{u"r-1"_s});
    EXPECT_EQ(notices, QStringList{u"Meeting code copied"_s});
    tap(childNamed<QWidget>(panel, u"sharePanelCopyLink"_s));
    EXPECT_EQ(linkCopies, 1);

    const QByteArray encoded = QUrl::toPercentEncoding(kLink);
    // WhatsApp is not installed: its web page; Telegram is: its program.
    launcher->installed = {u"tg"_s};
    tap(childNamed<QWidget>(panel, u"shareWhatsApp"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return launcher->opened.size() == 1; }));
    EXPECT_EQ(launcher->opened[0].toEncoded(), "https://api.whatsapp.com/send?text=" + encoded);
    tap(childNamed<QWidget>(panel, u"shareTelegram"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return launcher->opened.size() == 2; }));
    EXPECT_EQ(launcher->opened[1].toEncoded(), "tg://msg_url?url=" + encoded);
    grabToPng(window, u"meeting_share_panel"_s);
}

TEST_F(MeetingSharePanelTest, LinkToRoomLeadsTheOwnerToTheLinksAndClosesOnDone)
{
    struct Case {
        bool owner;
        bool handset;
    };
    // The passes cover a participant, an owner and an owner on a handset. Only an owner gets the
    // button for generating links.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(c.owner ? (c.handset ? "owner, handset" : "owner") : "participant");
        // Set before the dialog is built, so that it is laid out under the flag of this pass.
        core::overridePlatformFlags(core::PlatformFlags{.handsetPlatformFlag = c.handset});
        int linkCopies = 0, generated = 0, shared = 0;
        meetings::showLinkToRoomDialog(&window, {u"r-1"_s, c.owner},
                                       {.copyLink = [&](QWidget *) { ++linkCopies; },
                                        .generateLinks = [&] { ++generated; },
                                        .share = [&] { ++shared; }});
        auto *dialog = childNamed<QWidget>(&window, u"linkToRoomDialog"_s);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        auto *code = childNamed<ui::PriorityButton>(dialog, u"roomInvitationCode"_s);
        EXPECT_EQ(code->label(), u"r-1"_s);
        // The button shows the code, yet tapping it copies the link, as the count of linkCopies
        // below confirms.
        tap(code);
        tap(childNamed<QWidget>(dialog, u"roomInvitationShare"_s));
        EXPECT_EQ(linkCopies, 1);
        EXPECT_EQ(shared, 1);
        auto *generate = dialog->findChild<ui::PriorityButton *>(u"roomInvitationGenerate"_s);
        // An ASSERT rather than an EXPECT, because the owner's branch below taps this button and
        // must not go on with null.
        ASSERT_EQ(generate != nullptr, c.owner);
        if (c.owner && !c.handset)
            grabToPng(window, u"link_to_room_dialog"_s);
        // QPointer turns null when the dialog is deleted, so the wait below can tell "deleted"
        // from "hidden" without touching a dead widget.
        const QPointer<QWidget> open(dialog);
        // An owner leaves through the generate button and a participant through Done; both ways
        // have to close the dialog. The cast gives the two branches one common type.
        tap(c.owner ? static_cast<QWidget *>(generate)
                    : childNamed<QWidget>(dialog, u"linkToRoomDone"_s));
        EXPECT_EQ(generated, c.owner ? 1 : 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return open.isNull() || !open->isVisible(); }))
            << "the dialog goes away first";
        // One turn of the event loop clears pending work of the closed dialog before the next pass
        // looks up the same object name and this pass's counters, captured by reference, go out of
        // scope.
        QTest::qWait(0);
    }
    // Drops the override, so that tests running later in this process don't inherit the handset
    // flag.
    core::overridePlatformFlags(std::nullopt);
}

} // namespace
} // namespace kelvara::testing
