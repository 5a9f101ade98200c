// Every step of reaching and running a meeting that calls the backend, with the backend hung,
// refusing and down: the step's failure text shows on screen and the control can be used
// again. Pre-join and the meeting page as the program builds them, against the local backend,
// the test media server and a Node peer.
#include "features/meeting_screen/e2e/meeting_page_e2e_fixture.h"

#include "core/holders/notification_bloc.h"
#include "core/root_view/root_view.h"
#include "core/texts/localization_scope.h"
#include "features/meeting_screen/ui/bars/share_broadcast_menu.h"
#include "features/meeting_session/domain/meeting_session_texts.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/state/moderator_bloc.h"
#include "features/meeting_session/ui/prejoin/prepare_room_screen.h"
#include "features/participants/ui/moderation/participant_card.h"
#include "features/participants/ui/moderation/participant_moderation_ui.h"
#include "protocol/backend/grpc/backend_clients_setup.h"
#include "support/find_child.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/popup_menu.h"
#include "ui_kit/dialogs/error_dialog.h"
#include "ui_kit/notices/notice_cards.h"
#include "ui_kit/notices/notification_stack.h"
#include "ui_kit/notices/root_notice_layers.h"
#include "ui_kit/overlay/popup_surface.h"

#include <QApplication>
#include <QTest>

#include <span>

#include <grpcpp/grpcpp.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace kelvara::testing {
namespace {

namespace event = models::meeting_room_event;
namespace seed = backend::seed;

std::string methodPath(const char *service, const char *method)
{
    return std::string("/kelvara.v1.") + service + "/" + method;
}
std::string managerPath(const char *method)
{
    return methodPath("RoomManagerService", method);
}

// The hung calls give up at this deadline; everything else keeps the shipped one.
constexpr auto kShortDeadline = 1500ms;

// How the backend fails a call, and the failure the call then ends in.
struct Trouble {
    const char *name;
    backend::Fault fault;
    Failure failure;
    bool hung = false;
};

backend::Fault refusalWithDetails(grpc::StatusCode code, const std::string &message)
{
    backend::Fault fault = backend::Fault::refusal(code);
    fault.message = message;
    // A google.rpc.Status as the backend sends it: the code, then the message.
    fault.details =
        std::string("\x08", 1) + char(int(code)) + "\x12" + char(message.size()) + message;
    return fault;
}

std::vector<Trouble> troubles()
{
    return {
        {"hung", backend::Fault::hanging(), DeadlineExceededFailure{}, true},
        {"unavailable", backend::Fault::unavailable(), UnavailableFailure{}},
        {"permission denied", backend::Fault::refusal(grpc::StatusCode::PERMISSION_DENIED),
         PermissionDeniedFailure{}},
        {"invalid argument with details",
         refusalWithDetails(grpc::StatusCode::INVALID_ARGUMENT, "bad request"),
         InvalidArgumentFailure{}},
    };
}

// One step a person takes: the call it makes and what its failures show (the step's own
// failure for every trouble, or, when unset, the call's failure itself), and what is checked
// once the failure shows.
struct Step {
    const char *name;
    std::string path;
    std::function<void()> drive;
    std::optional<Failure> shows;
    std::function<void()> then = {};
};

class MeetingActionsFailuresE2e : public MeetingPageE2eFixture {
protected:
    void SetUp() override
    {
        MeetingPageE2eFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The app's alerts as its root view shows them, over the window.
        QWidget *window = router().view()->window();
        QWidget *column = ui::makeAlertColumn(*notifications, window);
        column->move(core::RootView::alertColumnInset, core::RootView::alertColumnInset);
        column->show();
        column->raise();
    }

    // Whether a shown widget of any window tells `text`: a label, an error dialog or an
    // alert card (the meeting's notices on this platform).
    static bool shownText(const QString &text)
    {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (!top->isVisible())
                continue;
            for (const auto *label : top->findChildren<ui::KitLabel *>())
                if (label->isVisible() && label->text() == text)
                    return true;
            for (const auto *dialog : top->findChildren<ui::ErrorDialog *>())
                if (dialog->isVisible() && dialog->message() == text)
                    return true;
            for (const auto *card : top->findChildren<ui::AlertCard *>())
                if (card->isVisible() && card->isShownContent() && card->alert().title == text)
                    return true;
        }
        return false;
    }
    // The cards of earlier cases go, as their crosses would take them: an equal alert shows
    // once, so a card still there would hide that the new failure was told.
    void dismissAlerts()
    {
        for (const auto &alert : notifications->state().alerts)
            notifications->add(core::RemoveAlert{alert});
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                if (!notifications->state().alerts.isEmpty())
                    return false;
                for (QWidget *top : QApplication::topLevelWidgets())
                    for (const auto *card : top->findChildren<ui::AlertCard *>())
                        if (card->isVisible())
                            return false;
                return true;
            },
            kStateWaitMs));
    }
    // A picture for a person to look at, once the card or dialog has faded in.
    void picture(const QString &name)
    {
        QTest::qWait(ui::NotificationStackView::kFadeMs + 200);
        grabToPng(*router().view()->window(), name);
    }
    static QWidget *shownNamed(const QString &name)
    {
        for (QWidget *top : QApplication::topLevelWidgets())
            for (auto *widget : top->findChildren<QWidget *>(name))
                if (widget->isVisible())
                    return widget;
        return nullptr;
    }
    void clickShown(const QString &name)
    {
        QWidget *control = nullptr;
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return (control = shownNamed(name)) != nullptr; }, kStateWaitMs))
            << name.toStdString();
        ASSERT_NO_FATAL_FAILURE(click(control));
    }

    // Each step under each trouble, the hung call alone with the short deadline: the step's
    // failure text shows, the call was made once, and the control is ready for the next one.
    // `pictures` names the pictures taken of the unavailable backend.
    void checkSteps(std::span<const Step> steps, const QString &pictures)
    {
        for (const Step &step : steps) {
            for (const Trouble &trouble : troubles()) {
                SCOPED_TRACE(std::string(step.name) + ", " + trouble.name);
                faults().clear();
                if (trouble.hung) {
                    ASSERT_NO_FATAL_FAILURE(useCallDeadline(kShortDeadline));
                }
                faults().forgetCalls();
                faults().set(step.path, trouble.fault);
                ASSERT_NO_FATAL_FAILURE(dismissAlerts());
                ASSERT_NO_FATAL_FAILURE(step.drive());
                const QString text =
                    failureMessage(step.shows.value_or(trouble.failure), Language::en);
                ASSERT_TRUE(QTest::qWaitFor([&] { return shownText(text); }, kStateWaitMs))
                    << text.toStdString() << " after calls " << faults().count(step.path);
                // One call per tap: the control was ready for this one, and is for the next.
                EXPECT_EQ(faults().count(step.path), 1);
                if (std::string_view(trouble.name) == "unavailable") {
                    ASSERT_NO_FATAL_FAILURE(
                        picture(pictures + u'-' +
                                QString::fromLatin1(step.name).replace(u' ', u'-') + u"-en"_s));
                }
                if (step.then) {
                    ASSERT_NO_FATAL_FAILURE(step.then());
                }
                if (trouble.hung) {
                    ASSERT_NO_FATAL_FAILURE(useShippedDeadline());
                }
            }
        }
    }
    void closeErrorDialog()
    {
        ASSERT_NO_FATAL_FAILURE(clickShown(u"errorClose"_s));
        ASSERT_TRUE(QTest::qWaitFor([] { return !shownNamed(u"errorDialog"_s); }, kStateWaitMs));
    }

    // The participant card of the peer, opened as a tap on them opens it.
    void openCard()
    {
        if (shownNamed(u"participantCard"_s))
            return;
        for (const auto &entry : meeting().state().lists.allParticipantsListTile)
            if (entry.participant->identity == u"peer-sam"_s)
                room::ParticipantModerationUi{&meeting(), &moderation()}.cardOpener(page())(entry);
        ASSERT_TRUE(QTest::qWaitFor([] { return shownNamed(u"participantCard"_s); }, kStateWaitMs));
    }

    // Bob moderates the free room with Sam in it and "Meeting manage" open.
    void joinAsModeratorWithSam()
    {
        ASSERT_NO_FATAL_FAILURE(join());
        ASSERT_NO_FATAL_FAILURE(addPeer(u"peer-sam"_s, u"Sam"_s, false, true));
        ASSERT_TRUE(grantModerator(ownIdentity(), true).ok());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto &s = meeting().state();
                if (!room::isModerator(room::localParticipantMetaOf(s)))
                    return false;
                for (const auto &entry : s.lists.allParticipantsListTile)
                    if (entry.participant->identity == u"peer-sam"_s && entry.participant.get())
                        return true;
                return false;
            },
            kStateWaitMs))
            << "a moderator, with Sam in the room";
        ASSERT_NO_FATAL_FAILURE(openCard());
        auto *card = find<room::ParticipantMenuWidget>(u"participantCard"_s);
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return card->moderation().buttons[0].shownOn; }, kStateWaitMs))
            << "Sam's live microphone";
        card->closeCard();
        ASSERT_TRUE(
            QTest::qWaitFor([] { return !shownNamed(u"participantCard"_s); }, kStateWaitMs));
        // The free room is broadcast-enabled, where the bar has no manage button: the panel is
        // opened as that button would.
        meeting().add(event::OpenDrawer{models::OpenDrawer::meetingManage, 0});
        ASSERT_TRUE(
            QTest::qWaitFor([] { return shownNamed(u"meetingManagePanel"_s); }, kStateWaitMs));
    }
};

TEST_F(MeetingActionsFailuresE2e, PreJoinStepsShowTheirFailureAndOfferTheWayOn)
{
    struct PreJoinStep {
        const char *name;
        std::string path;
        QString text;   // what every trouble shows
        bool atConnect; // the call is made by Connect, not by opening the screen
        QString wayOn;  // the control that is offered once the failure shows
    };
    // A join that fails for any reason but the known refusals shows the "no such meeting"
    // page; a failed lookup alone is no error (the room is entered without its details).
    const PreJoinStep steps[] = {
        {"join", methodPath("RoomService", "JoinRoom"),
         room::MeetingSessionTexts::english.noSuchMeetingTitle, false, u"back"_s},
        {"media token", managerPath("GetRoomToken"),
         failureMessage(RoomTokenFailure{}, Language::en), true, u"retry"_s},
    };
    for (const PreJoinStep &step : steps) {
        for (const Trouble &trouble : troubles()) {
            SCOPED_TRACE(std::string(step.name) + ", " + trouble.name);
            faults().clear();
            ASSERT_TRUE(router().goNamed(u"meeting"_s));
            // The last case's screen goes first, so that the one found is the new one.
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return !find<room::PrepareRoomScreen>({}); }, kStateWaitMs));
            if (trouble.hung && !step.atConnect) {
                ASSERT_NO_FATAL_FAILURE(useCallDeadline(kShortDeadline));
            }
            faults().forgetCalls();
            if (!step.atConnect)
                faults().set(step.path, trouble.fault);
            room::PrepareRoomScreen *screen = openPrepareRoom();
            ASSERT_NE(screen, nullptr);
            if (step.atConnect) {
                auto *connect = childNamed<ui::PriorityButton>(screen, u"connect"_s);
                ASSERT_NE(connect, nullptr);
                ASSERT_TRUE(QTest::qWaitFor([&] { return connect->tappable(); }, kStateWaitMs));
                if (trouble.hung) {
                    ASSERT_NO_FATAL_FAILURE(useCallDeadline(kShortDeadline));
                }
                faults().forgetCalls();
                faults().set(step.path, trouble.fault);
                ASSERT_NO_FATAL_FAILURE(click(connect));
            }
            const QString &text = step.text;
            ASSERT_TRUE(QTest::qWaitFor([&] { return shownText(text); }, kStateWaitMs))
                << text.toStdString();
            EXPECT_EQ(faults().count(step.path), 1);
            ASSERT_TRUE(shownNamed(step.wayOn)) << step.wayOn.toStdString();
            if (step.atConnect && !trouble.hung) {
                ASSERT_NO_FATAL_FAILURE(picture(u"prejoin-token-failure-en"_s));
            }
            if (step.atConnect) {
                // Retry asks again, as Connect would.
                ASSERT_NO_FATAL_FAILURE(clickShown(step.wayOn));
                ASSERT_TRUE(
                    QTest::qWaitFor([&] { return faults().count(step.path) == 2; }, kStateWaitMs));
                ASSERT_TRUE(QTest::qWaitFor([&] { return shownText(text); }, kStateWaitMs));
                ASSERT_NO_FATAL_FAILURE(closeErrorDialog());
            }
            if (trouble.hung) {
                ASSERT_NO_FATAL_FAILURE(useShippedDeadline());
            }
        }
    }

    // In Russian, the same failure in the catalogue's Russian text.
    router().view()->window()->findChild<LocalizationScope *>()->setTexts(
        LocalizedTexts(Language::ru));
    faults().clear();
    ASSERT_TRUE(router().goNamed(u"meeting"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !find<room::PrepareRoomScreen>({}); }, kStateWaitMs));
    room::PrepareRoomScreen *screen = openPrepareRoom();
    ASSERT_NE(screen, nullptr);
    auto *connect = childNamed<ui::PriorityButton>(screen, u"connect"_s);
    ASSERT_NE(connect, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return connect->tappable(); }, kStateWaitMs));
    faults().set(managerPath("GetRoomToken"), backend::Fault::unavailable());
    ASSERT_NO_FATAL_FAILURE(click(connect));
    const QString russian = failureMessage(RoomTokenFailure{}, Language::ru);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownText(russian); }, kStateWaitMs));
    ASSERT_NO_FATAL_FAILURE(picture(u"prejoin-token-failure-ru"_s));
}

TEST_F(MeetingActionsFailuresE2e, EveryMeetingActionShowsItsFailureAndStaysUsable)
{
    ASSERT_NO_FATAL_FAILURE(joinAsModeratorWithSam());
    const auto tap = [this](const QString &name) { return [this, name] { clickShown(name); }; };
    const auto onCard = [this](const QString &name, const QString &dialog = {}) {
        return [this, name, dialog] {
            ASSERT_NO_FATAL_FAILURE(openCard());
            ASSERT_NO_FATAL_FAILURE(clickShown(name));
            if (!dialog.isEmpty()) {
                QWidget *question = nullptr;
                ASSERT_TRUE(QTest::qWaitFor(
                    [&] { return (question = shownNamed(dialog)) != nullptr; }, kStateWaitMs));
                ASSERT_NO_FATAL_FAILURE(
                    click(childNamed<ui::PriorityButton>(question, u"confirm"_s)));
            }
        };
    };
    const Step steps[] = {
        {"raise hand", managerPath("RaiseHand"), tap(u"raiseHand"_s), std::nullopt},
        {"start recording", managerPath("StartRecord"), tap(u"startRecording"_s), std::nullopt},
        {"start broadcast", managerPath("StartBroadcast"),
         [this] {
             auto *menu = find<room::ShareBroadcastMenu>(u"shareBroadcastMenu"_s);
             ASSERT_NE(menu, nullptr);
             ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->panel()->isOpen(); }, kStateWaitMs));
             menu->panel()->tapAnchor();
             QWidget *entry = nullptr;
             ASSERT_TRUE(QTest::qWaitFor(
                 [&] {
                     entry = menu->panel()->menu()->findChild<QWidget *>(u"startBroadcast"_s);
                     return entry && entry->isVisible() && !menu->panel()->menu()->isAnimating();
                 },
                 kStateWaitMs));
             // The menu's row around the entry takes the press.
             ASSERT_NO_FATAL_FAILURE(click(entry->parentWidget()));
         },
         std::nullopt},
        {"waiting room", managerPath("UpdateActiveRoom"), tap(u"manage:waitingRoom"_s),
         UpdateRoomFailure{}},
        {"mute all", managerPath("MuteAllTracks"), tap(u"disableAllMicrophones"_s),
         MuteAllTracksFailure{}},
        {"mute a microphone", managerPath("MuteParticipantTrack"),
         onCard(u"participantCardMicrophone"_s), MuteParticipantTrackFailure{}},
        {"assign a moderator", managerPath("GivePermissions"),
         onCard(u"participantCardRights"_s, u"assignModeratorDialog"_s), GivePermissionsFailure{}},
        {"block", managerPath("BanParticipant"),
         onCard(u"participantCardBlock"_s, u"blockParticipantDialog"_s),
         SetParticipantBanFailure{}},
        {"kick", managerPath("KickParticipant"), onCard(u"participantCardKick"_s),
         KickParticipantFailure{}},
        {"end for all", managerPath("CloseRoom"),
         [this] {
             if (auto *card = find<room::ParticipantMenuWidget>(u"participantCard"_s))
                 card->closeCard();
             ASSERT_NO_FATAL_FAILURE(clickShown(u"leave"_s));
             ASSERT_NO_FATAL_FAILURE(clickShown(u"endForAll"_s));
             ASSERT_NO_FATAL_FAILURE(clickShown(u"leaveYes"_s));
         },
         EndMeetingFailure{}},
    };
    ASSERT_NO_FATAL_FAILURE(checkSteps(steps, u"meeting-failure"_s));
    EXPECT_TRUE(routesTaken().isEmpty()) << "the meeting goes on";

    // In Russian, the same failure in the catalogue's Russian text.
    page()->window()->findChild<LocalizationScope *>()->setTexts(LocalizedTexts(Language::ru));
    faults().clear();
    faults().set(managerPath("KickParticipant"), backend::Fault::unavailable());
    ASSERT_NO_FATAL_FAILURE(dismissAlerts());
    ASSERT_NO_FATAL_FAILURE(openCard());
    ASSERT_NO_FATAL_FAILURE(clickShown(u"participantCardKick"_s));
    const QString russian = failureMessage(KickParticipantFailure{}, Language::ru);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownText(russian); }, kStateWaitMs));
    ASSERT_NO_FATAL_FAILURE(picture(u"meeting-failure-kick-ru"_s));
}

// The breakout-room administration, the moves between rooms, the answers to a join request and
// the ban list, each with the backend hung, refusing and down: the call's failure text shows
// where the moderator is looking.
TEST_F(MeetingActionsFailuresE2e, BreakoutRoomsMovesJoinRequestsAndTheBanListShowTheirFailures)
{
    ASSERT_NO_FATAL_FAILURE(joinAsModeratorWithSam());
    namespace rooms = models::room_sessions_event;
    const auto roomIds = [this] {
        QStringList ids;
        for (const auto &room : sessions().state().sessionRooms)
            ids.append(room.id);
        return ids;
    };
    // Two rooms exist, as the create form makes them, for the calls on rooms.
    meeting().add(event::OpenDrawer{models::OpenDrawer::sessionRooms, 0});
    ASSERT_NO_FATAL_FAILURE(clickShown(u"sessionRoomsCreate"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return roomIds().size() >= 2; }, kStateWaitMs))
        << "the backend made the rooms";
    const auto send = [this](const models::RoomSessionsEvent &e) {
        return [this, e] { sessions().add(e); };
    };
    const auto tell = [this](const models::MeetingRoomEvent &e) {
        return [this, e] { meeting().add(e); };
    };
    const Step steps[] = {
        {"create rooms", managerPath("CreateSubRooms"), send(rooms::CreateSubRooms{}),
         CreateSubRoomsFailure{}},
        {"add a room", managerPath("CreateSubRooms"), send(rooms::AddSubRoom{}),
         CreateSubRoomsFailure{}},
        {"start rooms", managerPath("StartSubRooms"), send(rooms::StartSession{}),
         StartSubRoomsFailure{}},
        {"close rooms", managerPath("CloseSubRooms"), send(rooms::CloseSubRooms{}),
         CloseSubRoomsFailure{}},
        {"rename a room", managerPath("UpdateSubRoom"),
         [&, this] {
             sessions().add(rooms::RenameSubRoom{u"Studio"_s, roomIds().front()});
         },
         UpdateSubRoomFailure{}},
        {"delete a room", managerPath("DeleteSubRoom"),
         [&, this] { sessions().add(rooms::DeleteSubRoom{roomIds().front()}); },
         DeleteSubRoomFailure{}},
        {"distribute", managerPath("AutoDistributeToSubRooms"),
         send(rooms::AutoDistributeToSubRooms{}), AutoDistributeToSubRoomsFailure{}},
        {"cancel distribution", managerPath("CancelSubRoomsDistribution"),
         send(rooms::CancelAutoDistribution{}), CancelSubRoomsDistributionFailure{}},
        {"add to a room", managerPath("AddParticipantsToSubRoom"),
         [this] {
             sessions().add(rooms::SelectRoomToAddParticipants{sessions().state().sessionRooms[0]});
             sessions().add(rooms::SelectParticipant{u"peer-sam"_s});
             sessions().add(rooms::SaveParticipantsInRoom{true});
         },
         AddParticipantsToSubRoomFailure{}},
        // The moves between rooms and the answers to a join request, as their controls ask; a
        // join request's failure is told as unexpected, whatever it was.
        {"move to a room", managerPath("MoveToSubRoom"),
         [&, this] { meeting().add(event::MoveToSubRoom{roomIds().front()}); },
         MoveToSubRoomFailure{}},
        {"accept an invite", managerPath("AcceptSubRoomInvite"), tell(event::AcceptSubRoomInvite{}),
         AcceptSubRoomInviteFailure{}},
        {"reject an invite", managerPath("RejectSubRoomInvite"), tell(event::RejectSubRoomInvite{}),
         RejectSubRoomInviteFailure{}},
        {"call the moderator", managerPath("CallModerator"), tell(event::CallModerator{}),
         CallModeratorFailure{}},
        {"approve a join request", managerPath("ApproveJoinRequest"),
         tell(event::AcceptJoinRequest{u"peer-sam"_s}), UnexpectedFailure{}},
        {"reject a join request", managerPath("RejectJoinRequest"),
         tell(event::RejectJoinRequest{u"peer-sam"_s}), UnexpectedFailure{}},
    };
    ASSERT_NO_FATAL_FAILURE(checkSteps(steps, u"breakout-failure"_s));

    // The ban list tells why it did not load, in the participants panel, and Retry asks again.
    meeting().add(event::OpenDrawer{models::OpenDrawer::participants, 0});
    ASSERT_TRUE(QTest::qWaitFor([] { return shownNamed(u"participantsTabBody"_s); }, kStateWaitMs));
    const Step banList{
        "ban list", methodPath("RoomService", "BanList"),
        [this] {
            moderation().add(models::moderator_event::GetBanList{QString::fromLatin1(kRoom)});
        },
        BannedListFailure{},
        [this] {
            ASSERT_TRUE(shownNamed(u"banListRetry"_s));
            faults().clear();
            ASSERT_NO_FATAL_FAILURE(clickShown(u"banListRetry"_s));
            ASSERT_TRUE(
                QTest::qWaitFor([] { return !shownNamed(u"banListFailure"_s); }, kStateWaitMs))
                << "the list loaded on Retry";
        }};
    ASSERT_NO_FATAL_FAILURE(checkSteps({&banList, 1}, u"ban-list-failure"_s));
}

} // namespace
} // namespace kelvara::testing
