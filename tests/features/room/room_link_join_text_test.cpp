// What the join-by-link dialog asks the backend for, after reading the entered text.
#include "protocol_fixture.h"

#include "features/room/ui/room_link_entry_dialog.h"
#include "kelvara/v1/room_service.pb.h"
#include "protocol/room/room_repository.h"
#include "protocol/stubs/rpc_methods.h"
#include "ui_kit/controls/priority_button.h"
#include "ui_kit/controls/text_fields.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

using room::RoomLinkEntryDialog;

// Puts the dialog on a repository that uses the fixture's calls(), so a press of Connect ends as a
// recorded JoinRoom request the test can decode.
class RoomLinkJoinText : public ProtocolFixture {
protected:
    void SetUp() override
    {
        ProtocolFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so it has to be
        // checked before calls() is used.
        if (HasFatalFailure())
            return;
        m_repository = std::make_unique<protocol::RoomRepository>(calls(), m_log);
        auto bloc = std::make_shared<room::RoomLinkEntryBloc>(
            protocol::JoinRoomUseCase(*m_repository), protocol::GetRoomUseCase(*m_repository));
        dialog = std::make_unique<RoomLinkEntryDialog>(bloc, u"https://kelvara.test/"_s);
        dialog->show();
    }
    void TearDown() override
    {
        // Reverse of the building order: the dialog's bloc holds use cases made from the
        // repository, and the repository was made from calls().
        dialog.reset();
        m_repository.reset();
        ProtocolFixture::TearDown();
    }

    // Types the text, presses Connect and waits for the check to end; the join request sent.
    v1::JoinRoomRequest connectWith(const QString &text)
    {
        // Taken before the press, so a second use cannot be satisfied by the first one's request.
        // Waiting for busy() to end as well lets the answer reach the dialog.
        const int before = faults().count(protocol::rpc::RoomService::JoinRoom::path);
        // keyClicks adds to the text already in the field, so the former link has to go first.
        dialog->field()->setText({});
        QTest::keyClicks(dialog->field()->input(), text);
        auto *button = dialog->connectButton();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        v1::JoinRoomRequest sent;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return faults().count(protocol::rpc::RoomService::JoinRoom::path) > before &&
                       !dialog->connectButton()->busy();
            },
            10'000));
        if (const auto call = faults().last(protocol::rpc::RoomService::JoinRoom::path))
            sent.ParseFromString(call->requestBytes);
        return sent;
    }

    std::unique_ptr<RoomLinkEntryDialog> dialog;

private:
    protocol::InMemoryEventLogSink m_log;
    std::unique_ptr<protocol::RoomRepository> m_repository;
};

TEST_F(RoomLinkJoinText, OurLinkInAnyCaseWithATrailingSlashJoinsItsRoomAndOtherLinksGoWhole)
{
    // The spy is set before the press because roomFound may fire while connectWith is still
    // waiting; hence the size check ahead of found.wait().
    QSignalSpy found(dialog.get(), &RoomLinkEntryDialog::roomFound);
    // The outer spaces, the upper-case host and the last slash all drop out, leaving "room-free"
    // as the room and no invite.
    const auto ours = connectWith(u"  https://KELVARA.test/room/room-free/  "_s);
    EXPECT_EQ(ours.roomid(), "room-free");
    EXPECT_EQ(ours.inviteid(), "");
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
    // Still the one signal from the first link: the failed lookup adds none.
    EXPECT_EQ(found.size(), 1);
}

} // namespace
} // namespace kelvara::testing
