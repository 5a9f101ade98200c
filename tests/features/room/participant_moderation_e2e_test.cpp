// The participant card and the row menu over the meeting page, against the local backend, the
// test media server and Node peers: what each choice sends and when the card goes.
#include "meeting_page_e2e_fixture.h"

#include "features/room/domain/meeting_state_accessors.h"
#include "features/room/state/moderator_bloc.h"
#include "features/room/ui/moderation_dialogs.h"
#include "features/room/ui/participant_card.h"
#include "features/room/ui/participant_confirm_dialogs.h"
#include "features/room/ui/participant_moderation_ui.h"
#include "features/room/ui/participant_row_menu.h"
#include "media/room_metadata.h"
#include "support/png_grab.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/list_rows.h"
#include "ui_kit/controls/popup_menu.h"
#include "ui_kit/controls/priority_button.h"
#include "ui_kit/overlay/popup_surface.h"

#include "kelvara/v1/room_service.grpc.pb.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace kelvara::testing {
namespace {

namespace seed = backend::seed;

// Full gRPC method paths. The same strings arm a refusal, count calls and fetch the last recorded
// request, so a path that differs by one character counts as zero calls instead of failing loudly.
constexpr const char *kGive = "/kelvara.v1.RoomManagerService/GivePermissions";
constexpr const char *kRemove = "/kelvara.v1.RoomManagerService/RemovePermissions";
constexpr const char *kKick = "/kelvara.v1.RoomManagerService/KickParticipant";
constexpr const char *kBan = "/kelvara.v1.RoomManagerService/BanParticipant";
constexpr const char *kMute = "/kelvara.v1.RoomManagerService/MuteParticipantTrack";
const QJsonArray kModeratorRights{
    u"ROOM_PERMISSION_MODIFY_PERMISSIONS"_s, u"ROOM_PERMISSION_MODERATE_ROOM"_s,
    u"ROOM_PERMISSION_SHARE_AUDIO"_s, u"ROOM_PERMISSION_SHARE_VIDEO"_s,
    u"ROOM_PERMISSION_SHARE_SCREEN"_s};

// Drives the moderation UI from Bob's side. The helpers open Sam's card, press a button in the
// question dialog that follows, and then read from faults() what reached the backend; faults()
// both injects refusals and keeps the record of calls.
class ParticipantModerationE2e : public MeetingPageE2eFixture {
protected:
    // In as Bob, made a moderator by Alice, with Sam in the room.
    void joinWithSam(bool camera = true)
    {
        join();
        sam = &addPeer(u"peer-sam"_s, u"Sam"_s, camera, true);
        ASSERT_TRUE(grantModerator(QString::fromLatin1(seed::bobId), true).ok());
        // An ok from grantModerator says only that the request was accepted. The page acts on the
        // local participant's metadata, so the wait is on that state.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return room::isModerator(room::localParticipantMetaOf(meeting().state())); },
            5000));
        // entryOf gives a default entry while Sam is not listed, so its null participant serves as
        // the "not here yet" sign.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return bool(entryOf(u"peer-sam"_s).participant); }, 10000));
    }
    [[nodiscard]] models::ParticipantWithMeta entryOf(const QString &identity) const
    {
        // Returns a copy of the entry. Each listed entry is dereferenced, so the list must hold no
        // null participant.
        for (const auto &entry : meeting().state().allParticipantsListTile)
            if (entry.participant->identity == identity)
                return entry;
        return {};
    }
    [[nodiscard]] room::ParticipantModerationUi ui() const { return {&meeting(), &moderation()}; }
    room::ParticipantMenuWidget *openCard(const QString &identity)
    {
        // The opener's call yields nothing used here, so the card is looked up by its object name.
        // The result may be null: EXPECT records the failure and the test goes on.
        ui().cardOpener(page())(entryOf(identity));
        auto *card = find<room::ParticipantMenuWidget>(u"participantCard"_s);
        EXPECT_TRUE(card && card->isVisible());
        return card;
    }
    bool cardGone()
    {
        return QTest::qWaitFor(
            [&] { return !find<room::ParticipantMenuWidget>(u"participantCard"_s); }, 5000);
    }
    [[nodiscard]] int moderationCalls()
    {
        return faults().count(kGive) + faults().count(kRemove) + faults().count(kKick) +
               faults().count(kBan) + faults().count(kMute);
    }
    template <class Request> Request lastRequest(const char *method)
    {
        // With no recorded call the expectation fails and a default request comes back, so later
        // field checks compare against empty values.
        Request request;
        const auto call = faults().last(method);
        EXPECT_TRUE(call.has_value()) << method;
        if (call)
            request.ParseFromString(call->requestBytes);
        return request;
    }
    template <class Request> QList<int> lastPermissions(const char *method)
    {
        // Keeps the order in which the permissions were sent, so comparing the whole list checks
        // order and duplicates too.
        QList<int> sent;
        const Request request = lastRequest<Request>(method);
        for (int permission : request.permissions())
            sent.append(permission);
        return sent;
    }
    ui::PriorityButton *questionButton(const QString &dialog, const QString &button)
    {
        // The predicate stores its latest lookup in shown, so after a timeout shown is null if the
        // dialog was absent, or the dialog itself if it existed but stayed hidden.
        QWidget *shown = nullptr;
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return (shown = find(dialog)) && shown->isVisible(); }, 3000))
            << dialog.toStdString();
        return shown ? shown->findChild<ui::PriorityButton *>(button) : nullptr;
    }
    void setRoomType(v1::RoomType type, models::RoomType shown)
    {
        {
            // Stored settings and published metadata change under one lock. The scope closes
            // before flush() and the wait, so the mutex is not held while the client catches up.
            // rooms.at() throws if kRoom does not exist.
            std::lock_guard lock(state().mutex);
            auto &room = state().rooms.at(kRoom);
            room.settings.set_roomtype(type);
            link->setRoomMetadata(kRoom, backend::roomMetadata(room).dump());
        }
        link->flush();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return meeting().state().stateRoomMeta.roomType == shown; }, 5000));
    }

    // Null until joinWithSam() runs; points at the peer that addPeer() returned by reference.
    RtcNodePeer *sam = nullptr;
};

TEST_F(ParticipantModerationE2e, BlockingFromTheCardTellsTheOutcomeOnceAnswered)
{
    joinWithSam(false);
    // Refused: the reason, and no success.
    faults().set(kBan, backend::Fault::refusal(grpc::StatusCode::UNAVAILABLE));
    // The same card pointer is clicked again in the second round, so the test relies on a refused
    // ban leaving the card open.
    auto *card = openCard(u"peer-sam"_s);
    click(card->findChild<QWidget *>(u"participantCardBlock"_s));
    click(questionButton(u"blockParticipantDialog"_s, u"confirm"_s));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return noticeTitles().contains(u"Failed to ban the user"_s); }, 5000));
    EXPECT_FALSE(noticeTitles().contains(u"The participant is blocked"_s));
    faults().clear();
    // Old notices go, so the count of success notices below starts from zero.
    clearNotices();

    // Answered: Sam is banned and out, and one notice says so.
    click(card->findChild<QWidget *>(u"participantCardBlock"_s));
    click(questionButton(u"blockParticipantDialog"_s, u"confirm"_s));
    // Clearing the faults keeps the call record: one refused ban plus one answered ban makes 2.
    ASSERT_TRUE(QTest::qWaitFor([&] { return faults().count(kBan) == 2; }, 5000));
    const auto banned = lastRequest<v1::BanParticipantRequest>(kBan);
    EXPECT_EQ(banned.roomid(), kRoom);
    EXPECT_EQ(banned.participantid(), "peer-sam");
    EXPECT_TRUE(banned.ban());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return noticeTitles().contains(u"The participant is blocked"_s); }, 5000));
    // Leaves time for a second success notice to turn up; without the pause the count of 1 could
    // be read too early.
    QTest::qWait(300);
    EXPECT_EQ(noticeTitles().count(u"The participant is blocked"_s), 1);
    EXPECT_TRUE(notices().last().description.startsWith(u"Sam"_s));
}

} // namespace
} // namespace kelvara::testing
