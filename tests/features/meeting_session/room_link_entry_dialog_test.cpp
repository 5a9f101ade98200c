// The join-by-link dialog over its holder and the local backend, driven by keys and clicks.
#include "protocol_fixture.h"

#include "core/texts/localization_scope.h"
#include "features/meeting_session/ui/prejoin/room_link_entry_dialog.h"
#include "kelvara/v1/room_service.pb.h"
#include "protocol/backend/room/grpc_room_repository.h"
#include "protocol/backend/stubs/rpc_methods.h"
#include "protocol/room/room_repository.h"
#include "support/find_child.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/dialogs/modal_frame.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

using room::RoomLinkEntryDialog;

// Each test shows a dialog with its own bloc over the fixture's backend and works it through typed
// keys and clicks. Answers arrive through the event loop, so the tests wait for a signal, a
// message or an idle Connect button before they look at the result. A room that exists comes out
// as roomFound, a sign-in refusal as signInNeeded with a message under the field, and an unknown
// room as a message alone. The calls the backend recorded show what was sent.
class RoomLinkEntryDialogTest : public ProtocolFixture {
protected:
    void SetUp() override
    {
        ProtocolFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_repository = std::make_unique<protocol::GrpcRoomRepository>(calls(), m_log);
        // The fixture keeps no pointer to the bloc, so the tests see its state only through what
        // the dialog shows and emits.
        auto bloc = std::make_shared<room::RoomLinkEntryBloc>(
            protocol::JoinRoomUseCase(*m_repository), protocol::GetRoomUseCase(*m_repository));
        dialog = std::make_unique<RoomLinkEntryDialog>(bloc, u"https://kelvara.test/"_s);
        dialog->show();
    }
    void TearDown() override
    {
        closeCalls();
        // Does nothing when a test has released the dialog to another owner.
        dialog.reset();
        m_repository.reset();
        ProtocolFixture::TearDown();
    }

    // Clears the field first, because typed keys add to the text already there and a second call
    // would otherwise join two entries.
    void type(const QString &text)
    {
        dialog->field()->setText({});
        QTest::keyClicks(dialog->field()->input(), text);
    }
    void clickConnect()
    {
        auto *button = childNamed<ui::PriorityButton>(dialog.get(), u"roomLinkConnect"_s);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
    bool waitUntilIdle()
    {
        return QTest::qWaitFor(
            [&] {
                return !childNamed<ui::PriorityButton>(dialog.get(), u"roomLinkConnect"_s)->busy();
            },
            10'000);
    }
    // Types the text, presses Connect and waits for the check to end; the join request sent.
    v1::JoinRoomRequest connectWith(const QString &text)
    {
        // The count taken before the click tells this request from earlier ones: a second call
        // starts from 1 and waits for 2. An idle button alone would not prove that a request had
        // been sent.
        const int before = faults().count(protocol::rpc::RoomService::JoinRoom::path);
        type(text);
        clickConnect();
        v1::JoinRoomRequest sent;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return faults().count(protocol::rpc::RoomService::JoinRoom::path) > before &&
                       !childNamed<ui::PriorityButton>(dialog.get(), u"roomLinkConnect"_s)->busy();
            },
            10'000));
        // With no recorded call the message stays empty, and its fields read as "".
        if (const auto call = faults().last(protocol::rpc::RoomService::JoinRoom::path))
            sent.ParseFromString(call->requestBytes);
        return sent;
    }

    std::unique_ptr<RoomLinkEntryDialog> dialog;

private:
    protocol::InMemoryEventLogSink m_log;
    std::unique_ptr<protocol::RoomRepository> m_repository;
};

TEST_F(RoomLinkEntryDialogTest, ConnectOpensAnExistingRoomAndIsBusyMeanwhile)
{
    // The spy is set up before the click so that it cannot miss the signal.
    QSignalSpy found(dialog.get(), &RoomLinkEntryDialog::roomFound);
    backend::Fault slow;
    // The answer is held back for 300 ms so that the button can be seen busy right after the
    // click; the fault applies to one call.
    slow.delay = std::chrono::milliseconds(300);
    slow.times = 1;
    faults().set(protocol::rpc::RoomService::JoinRoom::path, slow);
    type(u"  https://kelvara.test/room/room-free  "_s);
    clickConnect();
    EXPECT_TRUE(childNamed<ui::PriorityButton>(dialog.get(), u"roomLinkConnect"_s)->busy());
    ASSERT_TRUE(found.wait(10'000));
    // The outer front() is the first emission, the inner one its first argument.
    const auto room = found.front().front().value<models::room_link_entry_effect::RoomExist>();
    EXPECT_EQ(room.roomConnectInfoPayload->roomId, u"room-free"_s);
    // There is no further wait: the button must be idle again by the time the wait for roomFound
    // returns.
    EXPECT_FALSE(childNamed<ui::PriorityButton>(dialog.get(), u"roomLinkConnect"_s)->busy());
    EXPECT_EQ(dialog->field()->messageText(), QString());
}

TEST_F(RoomLinkEntryDialogTest, AFailureShowsItsMessageUnderTheFieldInTheWindowsLanguage)
{
    new LocalizationScope(dialog.get(), LocalizedTexts(Language::ru));
    type(u"12345"_s);
    // Return in the field starts the check just as a click on Connect does.
    QTest::keyClick(dialog->field()->input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->field()->messageText().isEmpty(); }));
    EXPECT_EQ(dialog->field()->messageText(), u"Запрашиваемая комната не найдена"_s);

    // The second half needs a guest, since room-auth refuses one with a request to sign in.
    signInAsGuest();
    QSignalSpy signIn(dialog.get(), &RoomLinkEntryDialog::signInNeeded);
    type(u"room-auth"_s);
    clickConnect();
    ASSERT_TRUE(signIn.wait(10'000));
    // This refusal gives both the signal and a message; only the beginning of the text is
    // compared.
    EXPECT_TRUE(dialog->field()->messageText().startsWith(u"Вы не можете присоединиться"_s));
}

TEST_F(RoomLinkEntryDialogTest, InTheAppsModalTheFieldTakesTheKeysAndItsErrorGetsRoom)
{
    QWidget window;
    window.resize(1280, 900);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // After the release the fixture's pointer is null, so type() and clickConnect() can't be used
    // below; the keys go through the window instead.
    RoomLinkEntryDialog *shown = dialog.release(); // the modal owns it now
    ui::showSmallModal(&window, shown, {});        // headed by its own title, as the home shows it
    // The keys below are sent to whatever widget has the focus, so the field must have received it
    // first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.focusWidget() == shown->field()->input(); }));

    QTest::keyClicks(window.focusWidget(), u"12345"_s);
    EXPECT_EQ(shown->field()->text(), u"12345"_s);
    QTest::keyClick(window.focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown->field()->messageText().isEmpty(); }));
    EXPECT_EQ(shown->field()->messageText(), u"The requested room was not found"_s);
    // The card gets its new height through the event loop after the message appears, so the size
    // is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown->height() >= shown->sizeHint().height(); }))
        << "the card grows to show the message: " << shown->height() << " < "
        << shown->sizeHint().height();
    grabToPng(window, u"join_dialog_error_en"_s);
    new LocalizationScope(&window, LocalizedTexts(Language::ru));
    QTest::keyClick(window.focusWidget(), Qt::Key_Return);
    // The English message from the first check may still be showing, so waiting for any text would
    // end too early; the wait is for the exact Russian one.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return shown->field()->messageText() == u"Запрашиваемая комната не найдена"_s; }));
    grabToPng(window, u"join_dialog_error_ru"_s);
    // Shrinking from 1280x900 to 800x600 checks that the card keeps its full hinted height when
    // there is less room.
    window.resize(800, 600);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown->height() >= shown->sizeHint().height(); }))
        << "a small window still shows it whole: " << shown->height() << " < "
        << shown->sizeHint().height();
    grabToPng(window, u"join_dialog_error_ru_800x600"_s);

    // Esc in the field closes the page, and the dialog with it.
    QPointer<RoomLinkEntryDialog> alive(shown);
    // The QPointer turns null only when the dialog is destroyed, so the wait below shows that it
    // was deleted and not merely hidden.
    QTest::keyClick(window.focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !alive; }, 2000));
    EXPECT_EQ(window.findChild<ui::DialogVeil *>(), nullptr);
}

// The dialog is new and nothing has been typed, so Return must neither turn the button busy nor
// cause a JoinRoom call.
TEST_F(RoomLinkEntryDialogTest, EnterOnAnEmptyFieldDoesNothing)
{
    QTest::keyClick(dialog->field()->input(), Qt::Key_Return);
    EXPECT_FALSE(childNamed<ui::PriorityButton>(dialog.get(), u"roomLinkConnect"_s)->busy());
    EXPECT_EQ(faults().count(protocol::rpc::RoomService::JoinRoom::path), 0);
}

TEST_F(RoomLinkEntryDialogTest, OurLinkInAnyCaseWithATrailingSlashJoinsItsRoomAndOtherLinksGoWhole)
{
    QSignalSpy found(dialog.get(), &RoomLinkEntryDialog::roomFound);
    // The spaces are trimmed, the host is matched without regard to case and the last slash is
    // dropped, which leaves "room-free" and no invite.
    const auto ours = connectWith(u"  https://KELVARA.test/room/room-free/  "_s);
    EXPECT_EQ(ours.roomid(), "room-free");
    EXPECT_EQ(ours.inviteid(), "");
    // connectWith() spins the event loop itself, so the signal may already be in. wait() only
    // notices new emissions, hence the size is checked first.
    ASSERT_TRUE(found.size() == 1 || found.wait(10'000));
    EXPECT_EQ(found.front()
                  .front()
                  .value<models::room_link_entry_effect::RoomExist>()
                  .roomConnectInfoPayload->roomId,
              u"room-free"_s);

    // A viewer link names no meeting to join: the backend is asked about the whole text.
    const auto viewer = connectWith(u"https://kelvara.test/broadcast/room-free"_s);
    EXPECT_EQ(viewer.roomid(), "https://kelvara.test/broadcast/room-free");
    EXPECT_EQ(dialog->field()->messageText(), u"The requested room was not found"_s);
    // Still the one emission from the first link: the viewer link found no room.
    EXPECT_EQ(found.size(), 1);
}

} // namespace
} // namespace kelvara::testing
