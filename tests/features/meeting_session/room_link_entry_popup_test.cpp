// The join popup's own pages against the local backend: a guest asked to sign in for a meeting
// of marketplace users, in both languages.
#include "protocol_fixture.h"

#include "core/texts/localization_scope.h"
#include "features/meeting_session/ui/prejoin/room_link_entry_dialog.h"
#include "features/meeting_session/ui/prejoin/room_link_entry_popup.h"
#include "protocol/backend/room/grpc_room_repository.h"
#include "protocol/room/room_repository.h"
#include "support/find_child.h"
#include "support/manual_clock.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/pages/backgrounds.h"

#include <QGraphicsOpacityEffect>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

using room::RoomLinkEntryPopup;

// Each test signs in as a guest and shows the popup in a window over the fixture's backend.
// Connecting to room-auth is refused, and the popup switches from its form page to a question
// page. From there Close leads back to the form with the failure under its field, while the log-in
// button emits signInChosen with the room and invite of the link. The tests find pages, buttons
// and labels by object name.
class RoomLinkEntryPopupTest : public ProtocolFixture {
protected:
    void SetUp() override
    {
        ProtocolFixture::SetUp();
        if (HasFatalFailure())
            return;
        signInAsGuest();
        m_repository = std::make_unique<protocol::GrpcRoomRepository>(calls(), m_log);
        auto bloc = std::make_shared<room::RoomLinkEntryBloc>(
            protocol::JoinRoomUseCase(*m_repository), protocol::GetRoomUseCase(*m_repository));
        window = std::make_unique<ui::AppBackground>();
        window->resize(480, 360);
        // The window is the popup's parent and deletes it, so the fixture holds a plain pointer
        // and never frees it.
        popup = new RoomLinkEntryPopup(bloc, u"https://kelvara.test"_s, window.get());
        (new QVBoxLayout(window.get()))->addWidget(popup);
        window->show();
    }
    void TearDown() override
    {
        // The calls are closed while the popup still exists, and the window with the popup goes
        // before the repository the use cases were built on.
        closeCalls();
        window.reset();
        m_repository.reset();
        ProtocolFixture::TearDown();
    }

    void tap(const QString &name)
    {
        auto *button = childNamed<ui::PriorityButton>(popup, name);
        // A fatal assertion here leaves only this helper; the calling test goes on.
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
    // Connects to the meeting for marketplace users and waits for the question.
    void askForTheMeetingOfMarketplaceUsers()
    {
        // The text is set directly, without key events. The link carries the invite "xyz", which
        // the log-in test expects to get back.
        popup->form()->field()->setText(u"https://kelvara.test/room/room-auth?invite=xyz"_s);
        tap(u"roomLinkConnect"_s);
        // Callers wrap this helper in ASSERT_NO_FATAL_FAILURE, because a failure here would not
        // stop them and they would go on to use a page that isn't there.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return popup->currentPageName() == u"ZQAuthRequiredDialog"_s; }, 10'000));
    }
    // A missing label gives an empty string, so the test fails on a comparison and does not crash
    // on a null pointer.
    QString shownText(const QString &name)
    {
        auto *label = childNamed<ui::KitLabel>(popup, name);
        return label ? label->text() : QString();
    }

    std::unique_ptr<QWidget> window;
    RoomLinkEntryPopup *popup = nullptr;

private:
    protocol::InMemoryEventLogSink m_log;
    std::unique_ptr<protocol::RoomRepository> m_repository;
};

TEST_F(RoomLinkEntryPopupTest, TheQuestionFadesInAndCloseGoesBackToTheFormWithItsFailure)
{
    // Created before the question opens, so that the fade is stepped by advance() and does not
    // depend on real time.
    ManualClock clock;
    ASSERT_NO_FATAL_FAILURE(askForTheMeetingOfMarketplaceUsers());
    QWidget *page = popup->findChild<QWidget *>(u"ZQAuthRequiredDialog"_s);
    auto *opacity = qobject_cast<QGraphicsOpacityEffect *>(page->graphicsEffect());
    ASSERT_NE(opacity, nullptr);
    // At 48 ms the fade must be under way; the wide bounds of 0.2 and 0.8 leave the exact curve
    // open.
    clock.advance(std::chrono::milliseconds(48));
    EXPECT_GT(opacity->opacity(), 0.2);
    EXPECT_LT(opacity->opacity(), 0.8);
    clock.advance(std::chrono::milliseconds(100));
    // After 148 ms in all, the effect itself must be gone from the page, not just fully opaque.
    EXPECT_EQ(page->graphicsEffect(), nullptr);
    EXPECT_EQ(shownText(u"signInQuestionTitle"_s), u"Private meeting"_s);
    grabToPng(*window, u"room_link_sign_in_question_en"_s);

    QSignalSpy chosen(popup, &RoomLinkEntryPopup::signInChosen);
    tap(u"signInQuestionClose"_s);
    EXPECT_EQ(popup->currentPageName(), u"RoomLinkEntryDialog"_s);
    EXPECT_TRUE(popup->form()->field()->messageText().startsWith(u"You cannot join"_s));
    // Closing the question must not count as choosing to sign in.
    EXPECT_TRUE(chosen.isEmpty());
}

TEST_F(RoomLinkEntryPopupTest, LogInHandsOnTheMeetingWithItsInvite)
{
    new LocalizationScope(window.get(), LocalizedTexts(Language::ru));
    ASSERT_NO_FATAL_FAILURE(askForTheMeetingOfMarketplaceUsers());
    EXPECT_EQ(shownText(u"signInQuestionTitle"_s), u"Закрытая встреча"_s);
    EXPECT_EQ(childNamed<ui::PriorityButton>(popup, u"signInQuestionLogIn"_s)->label(),
              u"Авторизоваться"_s);
    QSignalSpy chosen(popup, &RoomLinkEntryPopup::signInChosen);
    tap(u"signInQuestionLogIn"_s);
    // Checked with no wait, so the signal must be emitted during the click itself.
    ASSERT_EQ(chosen.size(), 1);
    const auto link = chosen.front().front().value<models::RoomConnectInfoPayload>();
    // Both values come from the link ".../room/room-auth?invite=xyz" and must survive the refusal
    // and the change of page.
    EXPECT_EQ(link.roomId, u"room-auth"_s);
    EXPECT_EQ(link.inviteId, u"xyz"_s);
    QWidget *page = popup->findChild<QWidget *>(u"ZQAuthRequiredDialog"_s);
    // No manual clock runs in this test, so the fade takes real time; grabbing the image earlier
    // would catch the page half transparent.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->graphicsEffect() == nullptr; }));
    grabToPng(*window, u"room_link_sign_in_question_ru"_s);
}

} // namespace
} // namespace kelvara::testing
