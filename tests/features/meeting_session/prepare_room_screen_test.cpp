/*
 * Drives the whole screen shown before a meeting through its window, with scripted holders in
 * place of the real ones. A test calls open(), usually joined(), then types or clicks and reads
 * which events the screen sent; the holder's answers are played by the test through change(),
 * connected() or ask(). What the screen asks of its surroundings, such as opening the room or
 * leaving, lands in the fixture's counters and lists. Nothing moves on by itself: a request stays
 * unanswered until the test publishes the next state.
 */
#include "composition/meeting/prompt_name_entry.h"
#include "core/texts/localization_scope.h"
#include "features/meeting_session/prepare_room_screen_fixture.h"
#include "features/meeting_session/ui/device_toggle_row.h"
#include "features/meeting_session/ui/prejoin/camera_preview.h"
#include "features/meeting_session/ui/prejoin/join_refusal_page.h"
#include "features/meeting_session/ui/prejoin/meeting_countdown.h"
#include "features/meeting_session/ui/prejoin/prepare_room_form.h"
#include "features/meeting_session/ui/prejoin/prepare_room_screen.h"
#include "features/meeting_session/ui/prejoin/room_error_view.h"
#include "features/profile/ui/join_name_prompt.h"
#include "platform/media/media_room.h"
#include "support/find_child.h"
#include "support/manual_clock.h"
#include "support/png_grab.h"
#include "support_media/in_process_media_engine.h"
#include "support_media/in_process_media_hub.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/list_rows.h"
#include "ui_kit/controls/lists/popup_menu.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/dialogs/exit_question.h"
#include "ui_kit/overlay/popup_surface.h"
#include "ui_kit/pages/backgrounds.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace kelvara;
namespace event = kelvara::models::room_prepare_event;
namespace hardware = kelvara::models::hardware_event;
using platform::media::MediaDevice;

namespace kelvara::testing {
namespace {

const MediaDevice kFrontCamera{u"cam1"_s, u"Front camera"_s, platform::media::kVideoInputKind, {}};
const MediaDevice kUsbCamera{u"cam2"_s, u"USB camera"_s, platform::media::kVideoInputKind, {}};
const MediaDevice kHeadset{u"mic1"_s, u"Headset"_s, platform::media::kAudioInputKind, {}};
const MediaDevice kSpeakers{u"out1"_s, u"Speakers"_s, platform::media::kAudioOutputKind, {}};

// The USB camera is listed but not selected, so a test can switch to it. Every kind of device has
// a selection from the start.
models::HardwareBlocState machineDevices()
{
    models::HardwareBlocState devices;
    devices.videoInputs = {kFrontCamera, kUsbCamera};
    devices.audioInputs = {kHeadset};
    devices.audioOutputs = {kSpeakers};
    devices.selectedVideoInput = kFrontCamera;
    devices.selectedAudioInput = kHeadset;
    devices.selectedAudioOutput = kSpeakers;
    return devices;
}

// Names the room by its link only, without type, entity or permissions, so a screen opened with
// these arguments has to check the room first. Passing std::nullopt gives a link that knows no
// title.
models::PrepareRoomArgs linkArgs(std::optional<QString> title = u"Daily"_s)
{
    models::PrepareRoomArgs args;
    args.roomLink = std::make_shared<models::RoomConnectInfoPayload>();
    args.roomLink->roomId = u"abc"_s;
    args.roomLink->inviteId = u"x"_s;
    args.roomLink->roomTitle = std::move(title);
    return args;
}

// The screen in a window over scripted holders; what it asks of its surroundings is recorded.
class PrepareRoomScreenTest : public ::testing::Test {
protected:
    // May be called several times in a test. Each call replaces the window, and with it the old
    // screen, and creates a new holder with an empty record; the counters, the lists and the
    // devices holder are kept. The ASSERT at the end leaves only this method, not the test that
    // called it.
    void open(models::PrepareRoomArgs args = linkArgs(), Language language = Language::en,
              room::PrepareRoomUser user = {u"u1"_s, u"Anna"_s, false})
    {
        window = std::make_unique<ui::AppBackground>();
        window->resize(1280, 860);
        // Placed before the screen is built, which takes its texts from it.
        new LocalizationScope(window.get(), LocalizedTexts(language));
        auto holder = std::make_shared<ScriptedPrepare>(models::RoomPrepareState{});
        // A bare pointer kept for the test, since the owning pointer moves into the screen's
        // services. It is good only until the next open().
        prepare = holder.get();
        room::PrepareRoomScreen::Services services;
        services.prepare = std::move(holder);
        services.hardware = &devices;
        services.nameEntry = std::make_unique<composition::PromptNameEntry>();
        services.user = std::move(user);
        // The two values differ on purpose of the check: Initialize{true, false} would come out
        // wrong if camera and microphone were swapped.
        services.cameraAndMicInSettings = [] { return std::pair{true, false}; };
        services.changeDisplayedName = [this](const QString &name) { savedNames << name; };
        services.showCriticalNotice = [this](const QString &title) { notices << title; };
        room::PrepareRoomScreen::Navigation navigation;
        navigation.openRoom = [this](models::RoomPageArgs room) {
            openedRooms.push_back(std::move(room));
        };
        navigation.openMeetings = [this] { ++meetingsOpened; };
        navigation.leave = [this] { ++leaves; };
        navigation.authorize = [this](const models::RoomConnectInfoPayload &) { ++authorizations; };
        screen = new room::PrepareRoomScreen(std::move(args), std::move(services),
                                             std::move(navigation), window.get());
        screen->resize(window->size());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // The join check passed for a room that lets us share both.
    void joined(const models::RoomInfoEntity &room = {})
    {
        // Takes the name's verdict from the last ValidateUsername, so open() must have led the
        // screen to send one; back() on an empty list is undefined. A second call publishes
        // another room to the same screen.
        prepare->change([&](models::RoomPrepareState &s) {
            s.joinRoomStatus = RequestSuccess{};
            s.isUsernameValid = prepare->sent<event::ValidateUsername>().back().isValid;
            s.roomEntity = room;
            s.roomPermissions = {models::ParticipantPermissions::shareVideo,
                                 models::ParticipantPermissions::shareAudio};
        });
    }
    // The holder's part for the name: it takes the screen's verdict.
    void retype(const QString &text)
    {
        // The name is replaced the way a user would do it, so the screen itself has to notice the
        // change. Clearing the field can send a verdict of its own, which is why only the last one
        // is handed back to the state.
        auto *input = qobject_cast<QLineEdit *>(
            screen->findChild<ui::AppTextField *>(u"joinName"_s)->input());
        input->selectAll();
        QTest::keyClick(input, Qt::Key_Delete);
        input->insert(text); // typed or pasted, the field's rules apply
        const auto verdicts = prepare->sent<event::ValidateUsername>();
        ASSERT_FALSE(verdicts.empty());
        prepare->change(
            [&](models::RoomPrepareState &s) { s.isUsernameValid = verdicts.back().isValid; });
    }
    void connected(models::RoomAdmission admission)
    {
        // Status, room and admission are published together, so the screen doesn't see a
        // successful connection without its room.
        prepare->change([&](models::RoomPrepareState &s) {
            s.connectRoomStatus = RequestSuccess{};
            s.room = models::MediaRoomHandle(roomObject);
            s.admission = admission;
        });
    }
    // The picture once the name field has settled its height.
    void grab(const QString &name)
    {
        // Animations are brought to their end first; otherwise the picture could catch the name
        // field at a height halfway between two states.
        for (auto *prompt : screen->findChildren<profile::JoinNamePrompt *>())
            prompt->finishAnimations();
        ManualClock::settle(); // the layouts follow the new heights
        grabToPng(*window, name);
    }
    ui::PriorityButton *connectButton() const
    {
        return childNamed<ui::PriorityButton>(screen, u"connect"_s);
    }
    bool connectUsable() const { return connectButton()->tappable(); }

    // The engine is built on the hub and the room comes from the engine, so these three must stay
    // in this order.
    platform::media::InProcessMediaHub hub;
    platform::media::InProcessMediaEngine engine{hub};
    std::shared_ptr<platform::media::MediaRoom> roomObject{engine.createRoom({})};
    // Declared before window and so destroyed after it: the screen inside the window was given a
    // plain pointer to this holder.
    ScriptedHardware devices{machineDevices()};
    std::unique_ptr<QWidget> window;
    room::PrepareRoomScreen *screen = nullptr;
    ScriptedPrepare *prepare = nullptr;
    QStringList savedNames, notices;
    std::vector<models::RoomPageArgs> openedRooms;
    int meetingsOpened = 0, leaves = 0, authorizations = 0;
};

TEST_F(PrepareRoomScreenTest, StartsWithTheCheckOrWithWhatTheRouteKnows)
{
    open();
    // The check carries both the room's id and the invitation's id from the link.
    EXPECT_EQ(prepare->sent<event::CheckRoomExistence>(),
              (std::vector{event::CheckRoomExistence{u"abc"_s, u"x"_s}}));
    EXPECT_TRUE(prepare->sent<event::Started>().empty());
    EXPECT_EQ(prepare->sent<event::ValidateUsername>(),
              (std::vector{event::ValidateUsername{true}}))
        << "the user's name is checked as soon as it is set";

    auto args = linkArgs();
    // The route may spare the check only when it knows the room as well. With permissions alone
    // the check is still sent; once type and entity are added below, Started is sent in its place.
    args.roomPermissions = {models::ParticipantPermissions::shareVideo};
    open(args);
    EXPECT_EQ(prepare->sent<event::CheckRoomExistence>().size(), 1u)
        << "permissions without the room still check";

    args.roomType = models::RoomType::unspecified;
    args.roomEntity = std::make_shared<models::RoomInfoEntity>();
    open(args);
    EXPECT_EQ(prepare->sent<event::Started>().size(), 1u);
    EXPECT_TRUE(prepare->sent<event::CheckRoomExistence>().empty());

    // The preview is set up only after success is published, with the pair that
    // cameraAndMicInSettings returns.
    joined();
    EXPECT_EQ(prepare->sent<event::Initialize>(), (std::vector{event::Initialize{true, false}}))
        << "the preview starts from the settings";
}

TEST_F(PrepareRoomScreenTest, ProgressUntilTheCheckThenTheFormWithTheTitle)
{
    // The subtitle is tried in order: the link's title, the room's title, then a general phrase.
    // Here the first two are missing, so the phrase appears; the later steps supply them one by
    // one.
    open(linkArgs(std::nullopt), Language::ru);
    EXPECT_TRUE(screen->findChild<QWidget *>(u"joinProgress"_s)->isVisible());
    joined();
    EXPECT_FALSE(screen->findChild<QWidget *>(u"joinProgress"_s)->isVisible());
    EXPECT_EQ(childNamed<ui::KitLabel>(screen, u"heading"_s)->text(), u"Вход на встречу"_s);
    EXPECT_EQ(childNamed<ui::KitLabel>(screen, u"subtitle"_s)->text(), u"Быстрая встреча"_s);
    models::RoomInfoEntity broadcast;
    broadcast.broadcastEnabled = true;
    // The form is already shown at this point, so the heading has to follow later states too and
    // not only the first success.
    joined(broadcast);
    EXPECT_EQ(childNamed<ui::KitLabel>(screen, u"heading"_s)->text(), u"Вход на трансляцию"_s);

    // A typed number or a deep link names no title: the room's own comes from the check.
    models::RoomInfoEntity titled;
    titled.title = u"Planning"_s;
    joined(titled);
    EXPECT_EQ(childNamed<ui::KitLabel>(screen, u"subtitle"_s)->text(), u"Planning"_s);
    grab(u"prepare_room_ru_room_title"_s);
    open(linkArgs(u"Daily"_s));
    joined(titled);
    EXPECT_EQ(childNamed<ui::KitLabel>(screen, u"subtitle"_s)->text(), u"Daily"_s)
        << "the link's title goes first";
}

TEST_F(PrepareRoomScreenTest, ConnectFollowsTheName)
{
    open();
    joined();
    // The emoji takes two UTF-16 units, so length alone would let it through; it stays unusable
    // because the field applies its own rules to inserted text. The last row must be a usable
    // name, as the click after the loop connects with it.
    struct Case {
        QString typed;
        bool usable;
    } const cases[] = {
        {u"A"_s, false}, {u"Al"_s, true}, {u"   "_s, false}, {u"😀"_s, false}, {u" Bo "_s, true},
    };
    for (const Case &c : cases) {
        retype(c.typed);
        EXPECT_EQ(connectUsable(), c.usable) << c.typed.toStdString();
    }
    grab(u"prepare-room-en-name-valid"_s);
    QTest::mouseClick(connectButton(), Qt::LeftButton);
    const auto connects = prepare->sent<event::ConnectToRoom>();
    ASSERT_EQ(connects.size(), 1u);
    EXPECT_EQ(connects[0].roomConnectInfoPayload->userName, u"Bo"_s) << "the trimmed name";
    EXPECT_EQ(connects[0].roomConnectInfoPayload->inviteId, u"x"_s);
    // Both flags are false although the settings callback reports the camera as on, so the event
    // does not simply repeat that callback.
    EXPECT_FALSE(connects[0].isCameraEnabledInSettings || connects[0].isMicEnabledInSettings);
}

TEST_F(PrepareRoomScreenTest, ConsentOnlyWhereTheRoomAsksForIt)
{
    open();
    joined();
    // The row must not exist at all. A row that was merely hidden would still be found here.
    EXPECT_EQ(screen->findChild<ui::ConsentCheckboxRow *>(u"analyticsConsent"_s), nullptr);
    models::RoomInfoEntity room;
    room.requiredAnalyticsAgreement = true;
    joined(room);
    ASSERT_NE(screen->findChild<ui::ConsentCheckboxRow *>(u"analyticsConsent"_s), nullptr);
    // The click only sends the event. Nothing answers it, so the consent in the state stays as it
    // was.
    QTest::mouseClick(screen->findChild<ui::ConsentCheckboxRow *>(u"analyticsConsent"_s),
                      Qt::LeftButton);
    EXPECT_EQ(prepare->sent<event::ToggleAgreementAnalyticsSending>().size(), 1u);
    grab(u"prepare-room-en-consent"_s);
}

TEST_F(PrepareRoomScreenTest, PlannedMeetingWaitsForItsStartUnlessOurs)
{
    ManualClock clock;
    const QDateTime now(QDate(2026, 5, 1), QTime(10, 0), Qt::UTC);
    // The clock is set before the screen opens, so that the countdown starts from this time.
    clock.setWallTime(now);
    models::RoomInfoEntity room;
    room.ownerId = u"host"_s;
    // Exactly one day ahead, which the countdown shows as 24:00:00 because hours are not turned
    // into days.
    room.plannedAt = now.addDays(1);
    open(linkArgs(), Language::ru);
    joined(room);
    ASSERT_NE(screen->findChild<room::MeetingCountdown *>(u"countdown"_s), nullptr);
    EXPECT_EQ(screen->findChild<room::MeetingCountdown *>(u"countdown"_s)->text(),
              u"Встреча начнётся через 24:00:00"_s);
    EXPECT_FALSE(connectUsable()) << "a valid name is not enough before the start";
    grab(u"prepare-room-ru-countdown"_s);
    // Jumps to half a second before the start, and the one-second step then carries the time past
    // it. That ends the countdown without stepping through the whole day.
    clock.setWallTime(now.addDays(1).addMSecs(-500));
    clock.advance(1s);
    EXPECT_TRUE(connectUsable());
    // The countdown is gone as an object, not just hidden, and the button opens up without a new
    // state from the holder: the clock alone does it.
    EXPECT_EQ(screen->findChild<room::MeetingCountdown *>(u"countdown"_s), nullptr);

    // Same room and same planned time, but the user's id now equals ownerId, so there is no
    // countdown to wait for.
    open(linkArgs(), Language::en, {u"host"_s, u"Host"_s, false});
    joined(room);
    EXPECT_EQ(screen->findChild<room::MeetingCountdown *>(u"countdown"_s), nullptr);
    EXPECT_TRUE(connectUsable()) << "the owner may start early";
}

TEST_F(PrepareRoomScreenTest, PermissionDialogOnlyWhenTheHolderAsks)
{
    open();
    joined();
    EXPECT_EQ(window->findChild<QWidget *>(u"cameraPermissionPrompt"_s), nullptr);
    EXPECT_FALSE(screen->preview()->showsVideo());
    // The click sends ToggleCamera and no more. Whether access was denied is for the holder to
    // find out, and the prompt appears only once the effect is raised.
    QTest::mouseClick(childNamed<ui::PriorityButton>(screen, u"cameraToggle"_s), Qt::LeftButton);
    EXPECT_EQ(prepare->sent<event::ToggleCamera>().size(), 1u);
    prepare->ask(models::room_prepare_effect::ShowCameraPermissionDialog{});
    QWidget *prompt = window->findChild<QWidget *>(u"cameraPermissionPrompt"_s);
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->isVisible());
    grab(u"prepare-room-en-camera-denied"_s);
    EXPECT_FALSE(screen->preview()->showsVideo()) << "no track while denied";
}

TEST_F(PrepareRoomScreenTest, DeviceMenusSelectInTheDevicesHolder)
{
    open();
    joined();
    // The speakers are chosen below the microphones.
    auto *microphone = childNamed<room::DeviceToggleRow>(screen, u"deviceRow"_s)->microphoneMenu();
    // Microphones and speakers share one menu, microphones first. With a single headset, index 0
    // is the microphone and index 1 the speaker.
    microphone->tapAnchor();
    ASSERT_TRUE(microphone->isOpen());
    const auto entries = microphone->menu()->findChildren<ui::CheckmarkItem *>(u"entry"_s);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->label(), u"Headset"_s);
    EXPECT_EQ(entries[1]->label(), u"Speakers"_s);
    QTest::mouseClick(entries[1], Qt::LeftButton, {}, entries[1]->rect().center());
    // The choice goes to the devices holder, not to the prepare holder. The scripted one only
    // records it, so the selection in the state does not change.
    EXPECT_EQ(devices.sent<hardware::SetSelectedAudioOutput>(),
              std::vector{hardware::SetSelectedAudioOutput{kSpeakers}});
    // The menu need not be gone right after the click, so the test gives it up to two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !microphone->isOpen(); }, 2000));

    EXPECT_TRUE(
        childNamed<room::DeviceToggleRow>(screen, u"deviceRow"_s)->cameraMenu()->isEnabled());
    childNamed<room::DeviceToggleRow>(screen, u"deviceRow"_s)->cameraMenu()->tapAnchor();
    ASSERT_TRUE(childNamed<room::DeviceToggleRow>(screen, u"deviceRow"_s)->cameraMenu()->isOpen());
    grab(u"prepare-room-en-camera-menu"_s);
    // The screen reacts to the selection in the devices state, whoever changed it. Moving from
    // cam1 to cam2 is passed on as one ChangeCameraDevice with the new id.
    devices.change([](models::HardwareBlocState &s) { s.selectedVideoInput = kUsbCamera; });
    EXPECT_EQ(prepare->sent<event::ChangeCameraDevice>(),
              (std::vector{
                  event::ChangeCameraDevice{platform::media::CameraPosition::Front, u"cam2"_s}}));
    // The whole devices state was published again with the same microphone, so the screen has to
    // compare old and new before it reports a change.
    EXPECT_TRUE(prepare->sent<event::ChangeMicDevice>().empty());
    const MediaDevice desk{u"mic2"_s, u"Desk"_s, platform::media::kAudioInputKind, {}};
    // The new microphone is listed and selected in one step, which must give a single event.
    devices.change([&](models::HardwareBlocState &s) {
        s.audioInputs.append(desk);
        s.selectedAudioInput = desk;
    });
    EXPECT_EQ(prepare->sent<event::ChangeMicDevice>(),
              (std::vector{event::ChangeMicDevice{u"mic2"_s}}));
    // Neither the selected camera nor the selected microphone changes here, so both counts have to
    // stay at 1.
    devices.change([](models::HardwareBlocState &s) { s.isAudioOutputMuted = true; });
    EXPECT_EQ(prepare->sent<event::ChangeCameraDevice>().size(), 1u) << "only the camera counts";
    EXPECT_EQ(prepare->sent<event::ChangeMicDevice>().size(), 1u) << "nor the speaker's mute";
}

TEST_F(PrepareRoomScreenTest, RefusalPageAndBack)
{
    open(linkArgs(), Language::ru);
    // This failure has a page of its own, the private meeting's, which is also the one with an
    // authorization button.
    prepare->change([](models::RoomPrepareState &s) {
        s.joinRoomStatus = RequestFailure{Failure(AuthorizedUsersOnlyFailure{})};
    });
    auto *refusal = screen->findChild<room::JoinRefusalPage *>();
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->title(), u"Закрытая встреча"_s);
    grab(u"prepare-room-ru-private-meeting"_s);
    QTest::mouseClick(childNamed<ui::PriorityButton>(refusal, u"authorize"_s), Qt::LeftButton);
    EXPECT_EQ(authorizations, 1);
    // The page is still there after authorization was asked for, and leaves ends at 1, so
    // authorizing does not also count as leaving.
    QTest::mouseClick(childNamed<ui::PriorityButton>(refusal, u"back"_s), Qt::LeftButton);
    EXPECT_EQ(leaves, 1);
}

// A refusal without a page of its own shows the failure's text; Back leaves.
TEST_F(PrepareRoomScreenTest, FailureTextViewAndBack)
{
    open(linkArgs(), Language::en);
    prepare->change([](models::RoomPrepareState &s) {
        s.joinRoomStatus = RequestFailure{Failure(UserBannedFailure{})};
    });
    // The refusal page and the error view exclude each other: a ban has no JoinRefusal, so only
    // the view with the failure's text may exist.
    EXPECT_EQ(screen->findChild<room::JoinRefusalPage *>(), nullptr);
    auto *error = screen->findChild<room::RoomErrorView *>();
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), u"You have been blocked"_s);
    grab(u"prepare-room-en-banned"_s);
    QTest::mouseClick(childNamed<ui::PriorityButton>(error, u"back"_s), Qt::LeftButton);
    EXPECT_EQ(leaves, 1);
}

TEST_F(PrepareRoomScreenTest, AdmittedAtOnceOpensTheRoomOnceWithTheSpeaker)
{
    open();
    joined();
    // Differs from the stored name "Anna", so the saved name can only come from the field.
    retype(u"Bo"_s);
    QTest::mouseClick(connectButton(), Qt::LeftButton);
    // Loading is published by hand, as the scripted holder does not answer the first click.
    // Without that state the button would have no reason to refuse the second one.
    prepare->change([](models::RoomPrepareState &s) { s.connectRoomStatus = RequestLoading{}; });
    QTest::mouseClick(connectButton(), Qt::LeftButton);
    EXPECT_EQ(prepare->sent<event::ConnectToRoom>().size(), 1u) << "busy while connecting";
    connected(models::RoomAdmission::admitted);
    EXPECT_EQ(savedNames, QStringList{u"Bo"_s}) << "saveUsername is on and we are no guest";
    // The event takes the speaker selected in the devices state along to the room.
    EXPECT_EQ(prepare->sent<event::PublishTracks>(),
              (std::vector{event::PublishTracks{kSpeakers}}));
    ASSERT_EQ(openedRooms.size(), 1u);
    // Any state published after admission still says "admitted". The screen has to remember that
    // it already went on, or this change would open the room and publish the tracks a second time.
    prepare->change([](models::RoomPrepareState &s) { s.micEnabled = true; });
    EXPECT_EQ(openedRooms.size(), 1u);
    EXPECT_EQ(prepare->sent<event::PublishTracks>().size(), 1u);
}

TEST_F(PrepareRoomScreenTest, WaitingRoomThenAdmissionOrRejection)
{
    // The last value marks the user as a guest, which is what keeps the name from being saved.
    open(linkArgs(), Language::en, {u"u1"_s, u"Guest"_s, true});
    joined();
    QTest::mouseClick(connectButton(), Qt::LeftButton);
    // The connection has succeeded and the room object exists, but admission is still open.
    // Entering depends on admission, not on the connection, so the form is locked and no room
    // opens.
    connected(models::RoomAdmission::waiting);
    EXPECT_TRUE(savedNames.isEmpty()) << "a guest's name is not stored";
    EXPECT_EQ(childNamed<ui::KitLabel>(screen, u"heading"_s)->text(),
              u"You are in the waiting room"_s);
    EXPECT_FALSE(connectUsable());
    EXPECT_FALSE(childNamed<ui::PriorityButton>(screen, u"cameraToggle"_s)->tappable());
    EXPECT_FALSE(
        childNamed<room::DeviceToggleRow>(screen, u"deviceRow"_s)->cameraMenu()->isEnabled())
        << "no menus while waiting";
    EXPECT_FALSE(screen->findChild<QLineEdit *>()->isEnabled());
    EXPECT_TRUE(openedRooms.empty());
    grab(u"prepare-room-en-waiting-room"_s);

    // Back asks; "No, I changed my mind" keeps us waiting and connected.
    screen->confirmLeave();
    auto *question = window->findChild<ui::ExitQuestion *>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(childNamed<ui::PriorityButton>(question, u"quit"_s)->label(), u"Leave"_s);
    EXPECT_EQ(childNamed<ui::PriorityButton>(question, u"stay"_s)->label(),
              u"No, I changed my mind"_s);
    grab(u"prepare-room-en-leave-waiting-room"_s);
    QTest::mouseClick(childNamed<ui::PriorityButton>(question, u"stay"_s), Qt::LeftButton);
    // Disconnecting belongs to the answer "Leave" alone. If merely asking did it, staying would
    // lose the place in the waiting room.
    EXPECT_TRUE(prepare->sent<event::Disconnect>().empty());
    EXPECT_EQ(leaves, 0);
    EXPECT_EQ(childNamed<ui::KitLabel>(screen, u"heading"_s)->text(),
              u"You are in the waiting room"_s);

    // Only the admission changes now; status and room are kept from connected(). That single
    // change has to be enough to publish the tracks and open the room.
    prepare->change(
        [](models::RoomPrepareState &s) { s.admission = models::RoomAdmission::admitted; });
    EXPECT_EQ(openedRooms.size(), 1u);
    EXPECT_EQ(prepare->sent<event::PublishTracks>().size(), 1u);
}

TEST_F(PrepareRoomScreenTest, RejectionDisconnectsWithACriticalNoticeAndGoesHome)
{
    open(linkArgs(), Language::ru);
    joined();
    QTest::mouseClick(connectButton(), Qt::LeftButton);
    connected(models::RoomAdmission::waiting);
    // Rejection works in two steps. First the screen sends Disconnect and shows the notice, and
    // meetingsOpened is still 0; it goes home only when the holder reports that the connection is
    // gone.
    prepare->change(
        [](models::RoomPrepareState &s) { s.admission = models::RoomAdmission::rejected; });
    EXPECT_EQ(prepare->sent<event::Disconnect>().size(), 1u);
    EXPECT_EQ(notices, QStringList{u"Модератор исключил вас из встречи"_s});
    EXPECT_EQ(meetingsOpened, 0);
    // Plays the holder's answer to Disconnect: status back to initial, no admission, no room. This
    // is what lets the screen open the meetings.
    prepare->change([](models::RoomPrepareState &s) {
        s.connectRoomStatus = RequestInitial{};
        s.admission = models::RoomAdmission::none;
        s.room = {};
    });
    EXPECT_EQ(meetingsOpened, 1);
    EXPECT_TRUE(openedRooms.empty());
}

TEST_F(PrepareRoomScreenTest, LeavingOutsideTheWaitingRoomAsksNothing)
{
    open();
    joined();
    // Disconnect is sent even though no connection was made, so leaving takes the same path
    // whether or not one exists.
    QTest::mouseClick(screen->findChild<QWidget *>(u"back"_s), Qt::LeftButton);
    EXPECT_EQ(window->findChild<ui::ExitQuestion *>(), nullptr);
    EXPECT_EQ(prepare->sent<event::Disconnect>().size(), 1u);
    EXPECT_EQ(leaves, 1);
    // Leaving only raises a counter here, so the screen is still there for a second click. It has
    // to ignore that click, or the user would be taken back twice.
    QTest::mouseClick(screen->findChild<QWidget *>(u"back"_s), Qt::LeftButton);
    EXPECT_EQ(leaves, 1) << "once";
}

} // namespace
} // namespace kelvara::testing
