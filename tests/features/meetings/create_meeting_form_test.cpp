// The create-meeting form over its holder and the local backend, driven by keys and clicks.
#include "protocol_fixture.h"

#include "core/texts/texts_table.h"
#include "features/meetings/domain/create_meeting_texts.h"
#include "features/meetings/domain/meetings_texts.h"
#include "features/meetings/state/room_create_bloc.h"
#include "features/meetings/ui/create_meeting_form.h"
#include "features/meetings/ui/create_meeting_form_view.h"
#include "features/meetings/ui/create_meeting_page_view.h"
#include "protocol/backend/meetings/grpc_meeting_repository.h"
#include "protocol/backend/stubs/rpc_methods.h"
#include "protocol/meetings/meeting_repository.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/kit_buttons.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/dropdowns.h"
#include "ui_kit/controls/lists/list_rows.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/dialogs/error_dialog.h"
#include "ui_kit/dialogs/modal_frame.h"
#include "ui_kit/overlay/popup_surface.h"
#include "ui_kit/pages/backgrounds.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

using meetings::CreateMeetingForm;
// The key under which the tests set faults for, count and read back the room creation call.
const std::string createPath = protocol::rpc::RoomService::CreateRoomV2::path;

// Builds the form over a real holder and repository that talk to the fixture's backend, and
// replaces navigation with records a test can inspect. A test first prepares sign-in and faults,
// then calls open(), then acts through the helpers, which find controls by object name.
class CreateMeetingFormTest : public ProtocolFixture {
protected:
    // Takes things down from the user's side inwards: the window with the form goes before the
    // holder the form uses, and the holder goes before the repository its use case was built on.
    // The base fixture comes last because the repository was made from its calls.
    void TearDown() override
    {
        closeCalls();
        window.reset();
        holder.reset();
        m_repository.reset();
        ProtocolFixture::TearDown();
    }

    // The form as a user signed in with the marketplace account (or not) sees it, under the
    // feature switches given.
    void open(bool isSignedInWithZq, const models::FeatureFlagMap &flags = {},
              std::optional<meetings::CreateMeetingPageView::Options> page = std::nullopt)
    {
        // The repository must exist before the holder, whose use case is built from it, and the
        // holder before the form. Calling open() again replaces all three, so a test that does so
        // drops the old window first.
        m_repository = std::make_unique<protocol::GrpcMeetingRepository>(calls(), m_log);
        holder =
            std::make_shared<meetings::RoomCreateBloc>(protocol::CreateRoomUseCase(*m_repository));
        window = std::make_unique<ui::AppBackground>();
        window->resize(900, 820);
        // The form's ways out only leave a trace here: a count of closes and lists of the
        // arguments passed. No other screen opens, so a test can check exactly what the form asked
        // for.
        CreateMeetingForm::Navigation navigation;
        navigation.close = [this] { ++closes; };
        navigation.openPrepareRoom = [this](const models::PrepareRoomArgs &args) {
            opened.append(args);
        };
        navigation.openScheduleDialog = [this](models::MeetingRoomType kind, const QString &name) {
            scheduled.append({kind, name});
        };
        form = new CreateMeetingForm(
            holder, isSignedInWithZq,
            [] {
                return meetings::MeetingOwner{u"Alice"_s, u"user-alice"_s};
            },
            std::move(navigation), flags, window.get(), page);
        // With page options the form fills a narrow window by itself. Without them it goes inside
        // the modal frame below, as the dialog variant. Both paths end by showing the window,
        // which clicks and key presses need.
        if (page) {
            window->resize(390, 844);
            (new QVBoxLayout(window.get()))->addWidget(form);
            window->show();
            return;
        }
        ui::AppModal::Options frame;
        frame.size = ui::ModalSize::small;
        // Only the width is capped; QWIDGETSIZE_MAX is Qt's own value for no limit, so the content
        // may grow as tall as it needs.
        frame.contentMax = QSize(547, QWIDGETSIZE_MAX);
        frame.title = u"Create a meeting"_s;
        (new QVBoxLayout(window.get()))->addWidget(new ui::AppModal(frame, form, {}));
        window->show();
    }
    // A picture of the window with every control at rest.
    void grab(const QString &name) const
    {
        // Switches and radio dots animate after a click. Jumping to their end state makes the
        // picture independent of how fast the test ran.
        for (auto *toggle : window->findChildren<ui::AppSwitch *>())
            toggle->finishAnimations();
        for (auto *dot : window->findChildren<ui::RadioDot *>())
            dot->finishAnimations();
        grabToPng(*window, name);
    }

    // Searches the whole window by object name and type, and gives null when there is no match.
    // Hidden controls are found as well, so a null result means the control was not built; use
    // shown() to ask about visibility.
    template <class T = QWidget> T *control(const QString &name) const
    {
        return window->findChild<T *>(name);
    }
    void tap(const QString &name) const
    {
        // A failed ASSERT here returns from tap() alone: the failure is recorded, but the calling
        // test goes on with its next line.
        auto *target = control(name);
        ASSERT_NE(target, nullptr) << name.toStdString();
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    }
    // Opens the meeting type list and picks the row labelled so.
    void chooseKind(const QString &label) const
    {
        // The list exists only while the dropdown is open, so it is fetched anew after toggle().
        // Its opening animation is finished first so that the rows are in their final places when
        // one is clicked.
        auto *kinds = control<ui::AppDropdown>(u"createMeetingKind"_s);
        ASSERT_NE(kinds, nullptr);
        kinds->toggle();
        ASSERT_NE(kinds->list(), nullptr);
        kinds->list()->finishAnimations();
        ui::CheckmarkItem *row = nullptr;
        for (auto *item : kinds->list()->findChildren<ui::CheckmarkItem *>())
            if (item->label() == label)
                row = item;
        ASSERT_NE(row, nullptr) << label.toStdString();
        QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
        // The list closes some time after the click. Waiting until it is gone keeps it from
        // covering the controls a test taps next.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !kinds->list(); }, 2000));
    }
    [[nodiscard]] QStringList offeredKinds() const
    {
        // The rows can be read only while the list is open, so it is opened for reading and
        // toggled shut again, leaving the form as it was found.
        auto *kinds = control<ui::AppDropdown>(u"createMeetingKind"_s);
        kinds->toggle();
        QStringList labels;
        for (auto *item : kinds->list()->findChildren<ui::CheckmarkItem *>())
            labels.append(item->label());
        kinds->toggle();
        return labels;
    }
    [[nodiscard]] bool shown(const QString &name) const
    {
        // False both for a control that was not built and for one that is hidden, itself or
        // through a parent inside the window. Where the difference matters, check control()
        // against null instead.
        auto *target = control(name);
        return target && target->isVisibleTo(window.get());
    }
    void typeName(const QString &text) const
    {
        QTest::keyClicks(control<ui::AppTextField>(u"createMeetingName"_s)->input(), text);
    }
    // The bytes of the last CreateRoom request the backend received; empty without one.
    [[nodiscard]] std::string lastCreateRequest()
    {
        const auto call = faults().last(createPath);
        return call ? call->requestBytes : std::string();
    }
    [[nodiscard]] ui::ErrorDialog *errorDialog() const
    {
        return control<ui::ErrorDialog>(u"errorDialog"_s);
    }
    // Looks up the backend's own record of the room the form opened last, so expectations test
    // what the server stored rather than what the form believes. Wait for opened to be filled
    // first; until then the id is empty.
    [[nodiscard]] const backend::BackendRoom *createdRoom() { return state().room(roomIdOpened()); }
    [[nodiscard]] std::string roomIdOpened() const
    {
        return opened.isEmpty() ? std::string() : opened.last().roomLink->roomId.toStdString();
    }

    std::unique_ptr<QWidget> window;
    std::shared_ptr<meetings::RoomCreateBloc> holder;
    // Owned by the window's widget tree, so this pointer must not be used once window has been
    // reset.
    CreateMeetingForm *form = nullptr;
    int closes = 0;
    QList<models::PrepareRoomArgs> opened;
    QList<std::pair<models::MeetingRoomType, QString>> scheduled;

private:
    // Declared before the repository that is built with it, so it is destroyed after it.
    protocol::InMemoryEventLogSink m_log;
    std::unique_ptr<protocol::MeetingRepository> m_repository;
};

// One row of the table below: what the user does in the form, followed by what the backend must
// have stored. The last two flags default to false, so only a standing meeting or one with a
// waiting room has to name them.
struct CreateCase {
    int index; // names the case's picture
    const char *label;
    QString kind;     // the type list's row; empty: the regular meeting it starts with
    QStringList taps; // in order
    QString typed;
    v1::RoomType roomType;
    bool broadcastEnabled;
    v1::RoomPrivacy privacy;
    std::string title;
    bool permanent = false;
    bool waitingRoom = false;
};

// Adds the table parameter on top of the shared fixture, so the plain tests can go on using that
// fixture without one.
class CreateMeetingFormCases : public CreateMeetingFormTest,
                               public ::testing::WithParamInterface<CreateCase> {};

// Walks the whole way from clicks to the stored room. In case 0 the Broadcast row and the name "
// Daily  " must yield a webinar room with broadcasting enabled and the title "Daily": a broadcast
// is not a room type of its own, and the padding is trimmed.
TEST_P(CreateMeetingFormCases, CreatesTheMeetingTheFormShowsAndOpensItsPreJoinScreen)
{
    const CreateCase &c = GetParam();
    open(true);
    // Taps come before the choice of kind because choosing Broadcast hides the settings they would
    // click. No row of the table uses both at present.
    for (const QString &name : c.taps)
        tap(name);
    // The ASSERTs in chooseKind() end only that helper, so the macro is what stops the test when
    // the row could not be picked.
    if (!c.kind.isEmpty()) {
        ASSERT_NO_FATAL_FAILURE(chooseKind(c.kind));
    }
    typeName(c.typed);
    grab(u"create_meeting_form_"_s + QString::number(GetParam().index));
    // A broadcast is made now by its own button; the first one plans it.
    tap(c.kind == u"Broadcast"_s ? u"createMeetingNow"_s : u"createMeetingSubmit"_s);
    // The wait keeps the event loop running, which lets the backend's reply reach the holder and
    // the form. It ends as soon as a pre-join screen was asked for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 10'000)) << c.label;

    const backend::BackendRoom *room = createdRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->settings.roomtype(), c.roomType);
    EXPECT_EQ(room->settings.broadcastenabled(), c.broadcastEnabled);
    EXPECT_EQ(room->settings.roomprivacy(), c.privacy);
    EXPECT_EQ(room->settings.title(), c.title);
    EXPECT_EQ(room->settings.permanent(), c.permanent);
    EXPECT_EQ(room->settings.haswaitingroom(), c.waitingRoom);
    EXPECT_EQ(closes, 1);
    // Nothing but the link is known: the pre-join screen looks the room up itself.
    const models::PrepareRoomArgs &args = opened.last();
    // A blank name leaves the link without a title, and value_or turns that into an empty string.
    // Case 4 types three spaces and so compares empty with the backend's empty title.
    EXPECT_EQ(args.roomLink->roomTitle.value_or(QString()), QString::fromStdString(c.title));
    EXPECT_TRUE(args.roomPermissions.isEmpty());
    EXPECT_FALSE(args.roomType.has_value());
    EXPECT_EQ(args.roomEntity, nullptr);
}

// Order matters in case 2: the second tap on the marketplace users switch lands while the meeting
// is private and the switch is inert, so the privacy stays at invites. Case 1 checks that a name
// looking like code is stored unchanged, and case 4 that a temporary meeting may go without a
// name.
INSTANTIATE_TEST_SUITE_P(
    Choices, CreateMeetingFormCases,
    ::testing::Values(CreateCase{0,
                                 "broadcast, padded name",
                                 u"Broadcast"_s,
                                 {},
                                 u"  Daily  "_s,
                                 v1::ROOM_TYPE_WEBINAR,
                                 true,
                                 v1::ROOM_PRIVACY_FREE,
                                 "Daily"},
                      CreateCase{1,
                                 "plain webinar, a script as its name",
                                 u"Webinar"_s,
                                 {},
                                 u"javascript:alert(1)"_s,
                                 v1::ROOM_TYPE_WEBINAR,
                                 false,
                                 v1::ROOM_PRIVACY_FREE,
                                 "javascript:alert(1)"},
                      CreateCase{2,
                                 "marketplace users, then private: invites win",
                                 {},
                                 {u"createMeetingZqUsers"_s, u"createMeetingPrivate"_s,
                                  u"createMeetingZqUsers"_s},
                                 u"Daily"_s,
                                 v1::ROOM_TYPE_ALL_ON_SCREEN,
                                 false,
                                 v1::ROOM_PRIVACY_ZQ_AUTH_INVITES,
                                 "Daily"},
                      CreateCase{3,
                                 "permanent with waiting room for marketplace users",
                                 {},
                                 {u"createMeetingPermanent"_s, u"createMeetingWaitingRoom"_s,
                                  u"createMeetingZqUsers"_s},
                                 u"Stand-up"_s,
                                 v1::ROOM_TYPE_ALL_ON_SCREEN,
                                 false,
                                 v1::ROOM_PRIVACY_ZQ_AUTH,
                                 "Stand-up",
                                 true,
                                 true},
                      CreateCase{4,
                                 "temporary and untitled",
                                 {},
                                 {},
                                 u"   "_s,
                                 v1::ROOM_TYPE_ALL_ON_SCREEN,
                                 false,
                                 v1::ROOM_PRIVACY_FREE,
                                 ""}));

// Private includes the marketplace restriction, so the other switch shows as on and cannot be
// tapped. Its own setting is not changed by that: it was off before, and it reads off again once
// private is switched back.
TEST_F(CreateMeetingFormTest, WhilePrivateTheMarketplaceUsersSwitchIsOnAndInert)
{
    open(true);
    auto *zqUsers = control<ui::AppSwitch>(u"createMeetingZqUsers"_s);
    EXPECT_TRUE(zqUsers->tappable());
    tap(u"createMeetingPrivate"_s);
    EXPECT_TRUE(control<ui::AppSwitch>(u"createMeetingPrivate"_s)->value());
    EXPECT_TRUE(zqUsers->value());
    EXPECT_FALSE(zqUsers->tappable());
    tap(u"createMeetingPrivate"_s);
    EXPECT_FALSE(zqUsers->value());
    EXPECT_TRUE(zqUsers->tappable());
}

// The two switches must be absent from the widget tree, not merely hidden, hence the checks
// against null. The permanent switch is there as proof that the form itself was built.
TEST_F(CreateMeetingFormTest, AGuestSeesNeitherMarketplaceSwitch)
{
    signInAsGuest();
    open(false);
    EXPECT_EQ(control(u"createMeetingPrivate"_s), nullptr);
    EXPECT_EQ(control(u"createMeetingZqUsers"_s), nullptr);
    EXPECT_NE(control(u"createMeetingPermanent"_s), nullptr);
    grab(u"create_meeting_form_guest"_s);
}

// Asking again with the same privacy would be refused again, so the dialog must come without a
// retry button. The form stays open for the user to change the setting, and the count of 1 shows
// that nothing was resent on its own.
TEST_F(CreateMeetingFormTest, APrivacyRefusalOffersNoRetry)
{
    backend::Fault refused;
    refused.code = grpc::StatusCode::PERMISSION_DENIED;
    refused.message = "permission denied to create room with such privacy";
    faults().set(createPath, refused);
    open(true);
    tap(u"createMeetingPrivate"_s);
    typeName(u"Daily"_s);
    tap(u"createMeetingSubmit"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return errorDialog() != nullptr; }, 10'000));
    EXPECT_EQ(errorDialog()->findChild<ui::KitButton *>(u"retry"_s), nullptr);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(faults().count(createPath), 1);
}

TEST_F(CreateMeetingFormTest, ADoubleClickWhileCreatingMakesOneRoomAndTheFormStaysUsable)
{
    // The 400 ms delay leaves time to send a second ask while the first is pending. The fault
    // applies once, so the later submit goes through.
    backend::Fault slow;
    slow.delay = std::chrono::milliseconds(400);
    slow.code = grpc::StatusCode::UNAVAILABLE;
    slow.times = 1;
    faults().set(createPath, slow);
    open(true);
    typeName(u"Daily"_s);
    tap(u"createMeetingSubmit"_s);
    // Checked without waiting: the click must set the loading state at once. Otherwise the event
    // added below would not be a duplicate and the test would prove nothing.
    ASSERT_TRUE(isLoading(holder->state().roomCreateStatus));
    // What a second click sends when it beats the busy look.
    holder->add(models::room_create_event::CreateRoom{{std::make_shared<models::CreateRoomParams>(
        meetings::createRoomParamsOf(holder->state(), u"Daily"_s, {}))}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return errorDialog() != nullptr; }, 10'000));
    EXPECT_EQ(faults().count(createPath), 1) << "the second ask came while the first loaded";
    // Closes the dialog without retrying, so that the next request can come only from the form's
    // own button. The typed name is still in the field.
    QTest::mouseClick(errorDialog()->findChild<ui::KitButton *>(u"errorClose"_s), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return errorDialog() == nullptr; }));
    tap(u"createMeetingSubmit"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 10'000));
    // One call failed and one succeeded; the duplicate did not reach the backend in between
    // either.
    EXPECT_EQ(faults().count(createPath), 2);
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(CreateMeetingFormTest, TheTypeListAndSwitchesFollowTheFeatureSwitches)
{
    // A switch set to false removes its choice. The second half opens the form with no switches
    // given and expects everything, so a missing entry counts as on.
    open(true, {{u"webinar"_s, false}, {u"broadcast"_s, false}, {u"waitingRoom"_s, false}});
    EXPECT_EQ(offeredKinds(), QStringList{u"Regular"_s});
    EXPECT_EQ(control(u"createMeetingWaitingRoom"_s), nullptr);
    // Drops the old form before open() replaces the holder and the repository beneath it.
    window.reset();
    open(true);
    EXPECT_EQ(offeredKinds(), (QStringList{u"Regular"_s, u"Webinar"_s, u"Broadcast"_s}));
    EXPECT_NE(control(u"createMeetingWaitingRoom"_s), nullptr);
}

// Choosing Broadcast swaps the settings and the single submit button for two actions, and choosing
// Regular brings them back. The checks use shown() because the controls stay in the tree and are
// only hidden.
TEST_F(CreateMeetingFormTest, ABroadcastHidesTheSettingsAndOffersScheduleOrCreateNow)
{
    open(true);
    ASSERT_NO_FATAL_FAILURE(chooseKind(u"Broadcast"_s));
    EXPECT_FALSE(shown(u"createMeetingPermanent"_s));
    EXPECT_FALSE(shown(u"createMeetingPrivate"_s));
    EXPECT_FALSE(shown(u"createMeetingSubmit"_s));
    EXPECT_TRUE(shown(u"createMeetingSchedule"_s));
    EXPECT_TRUE(shown(u"createMeetingNow"_s));
    grab(u"create_meeting_form_broadcast"_s);
    typeName(u" Launch "_s);
    tap(u"createMeetingSchedule"_s);
    // Scheduling hands over the kind and the trimmed name, " Launch " becoming "Launch", and sends
    // no create request.
    ASSERT_EQ(scheduled.size(), 1);
    EXPECT_EQ(scheduled[0].first, models::MeetingRoomType::broadcast);
    EXPECT_EQ(scheduled[0].second, u"Launch"_s);
    EXPECT_EQ(faults().count(createPath), 0);
    ASSERT_NO_FATAL_FAILURE(chooseKind(u"Regular"_s));
    EXPECT_TRUE(shown(u"createMeetingPermanent"_s));
    EXPECT_TRUE(shown(u"createMeetingSubmit"_s));
    EXPECT_FALSE(shown(u"createMeetingNow"_s));
}

TEST_F(CreateMeetingFormTest, AHugePasteIsCutToTheNameLimit)
{
    open(true);
    auto *name = control<ui::AppTextField>(u"createMeetingName"_s);
    // Pastes 10 * 1024 = 10240 characters through the clipboard, since typed keys would not take
    // the paste path. The field needs the focus before the key sequence is sent.
    QApplication::clipboard()->setText(QString(qsizetype(10) * 1024, u'x'));
    name->input()->setFocus();
    QTest::keySequence(name->input(), QKeySequence::Paste);
    EXPECT_EQ(name->text().size(), 50);
    tap(u"createMeetingSubmit"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 10'000));
    // The stored title is checked as well as the field, which shows that the cut text is what was
    // sent.
    EXPECT_EQ(createdRoom()->settings.title(), std::string(50, 'x'));
}

TEST_F(CreateMeetingFormTest, ANetworkFailureOffersRetryWhichSendsTheSameMeetingAgain)
{
    backend::Fault down;
    down.code = grpc::StatusCode::UNAVAILABLE;
    // Only the first attempt fails, so the retry finds a working backend.
    down.times = 1;
    faults().set(createPath, down);
    open(true);
    ASSERT_NO_FATAL_FAILURE(chooseKind(u"Webinar"_s));
    tap(u"createMeetingWaitingRoom"_s);
    typeName(u"Daily"_s);
    tap(u"createMeetingSubmit"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return errorDialog() != nullptr; }, 10'000));
    grab(u"create_meeting_error"_s);
    // Copied before the retry, because lastCreateRequest() returns the newest request and would
    // then give the second one.
    const std::string failed = lastCreateRequest();
    ASSERT_FALSE(failed.empty());
    ui::KitButton *retry = errorDialog()->findChild<ui::KitButton *>(u"retry"_s);
    ASSERT_NE(retry, nullptr);
    QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 10'000));
    ASSERT_EQ(faults().count(createPath), 2);
    // Comparing raw bytes covers the kind, the name and the waiting room at once, and would also
    // catch a field that retrying added or dropped.
    EXPECT_EQ(lastCreateRequest(), failed);
    EXPECT_TRUE(createdRoom()->settings.haswaitingroom());
    EXPECT_TRUE(QTest::qWaitFor([&] { return errorDialog() == nullptr; }));
}

// A temporary meeting may be nameless, as case 4 above shows, but a permanent one may not. Three
// spaces count as blank, so submitting shows the message and sends nothing. Typing "D" after them
// clears it without another submit.
TEST_F(CreateMeetingFormTest, AStandingMeetingWithABlankNameAsksForOneUntilTheNextEdit)
{
    open(true);
    tap(u"createMeetingPermanent"_s);
    auto *name = control<ui::AppTextField>(u"createMeetingName"_s);
    typeName(u"   "_s);
    tap(u"createMeetingSubmit"_s);
    EXPECT_EQ(name->messageText(), u"Come up with a name for your meeting"_s);
    EXPECT_EQ(faults().count(createPath), 0);
    grab(u"create_meeting_form_name_required"_s);
    typeName(u"D"_s);
    EXPECT_EQ(name->messageText(), QString());
}

// Needs no form or backend, as the arguments are worked out from the id and the name alone. "
// Daily " is trimmed to "Daily", while a name of two spaces leaves the title unset rather than
// empty.
TEST(CreatedRoomArgs, CarryTheTypedNameOnlyWhenItIsNotBlank)
{
    EXPECT_EQ(meetings::prepareArgsOfCreatedRoom(u"r1"_s, u"  Daily "_s).roomLink->roomTitle,
              u"Daily"_s);
    const auto blank = meetings::prepareArgsOfCreatedRoom(u"r1"_s, u"  "_s);
    EXPECT_EQ(blank.roomLink->roomId, u"r1"_s);
    EXPECT_FALSE(blank.roomLink->roomTitle.has_value());
}

// The compact page differs from the dialog in what a guest sees: the kind is fixed by the options,
// and the private switch is present but disabled with a reason beneath it, where the dialog leaves
// it out. The rest runs through to the stored room to show that the fixed kind is what gets sent.
TEST_F(CreateMeetingFormTest, TheCompactPageCreatesItsKindAndStarsTheNameOfAStandingMeeting)
{
    signInAsGuest();
    open(false, {},
         meetings::CreateMeetingPageView::Options{.kind = models::MeetingRoomType::webinar});
    EXPECT_EQ(control(u"createMeetingKind"_s), nullptr) << "the route chose the kind";
    EXPECT_EQ(control<ui::KitLabel>(u"createPageSubtitle"_s)->text(),
              textsOf<meetings::MeetingsTexts>(window.get()).webinar);
    auto *secret = control<ui::AppSwitch>(u"createMeetingPrivate"_s);
    ASSERT_NE(secret, nullptr) << "shown to a guest too";
    EXPECT_FALSE(secret->isEnabled());
    EXPECT_EQ(control<ui::KitLabel>(u"createMeetingPrivate:description"_s)->text(),
              textsOf<meetings::CreateMeetingTexts>(window.get()).privateNeedsMarketplace);
    EXPECT_EQ(control(u"createMeetingZqUsers"_s), nullptr) << "not an employee";

    auto *name = control<ui::AppTextField>(u"createMeetingName"_s);
    tap(u"createMeetingPermanent"_s);
    // Making the meeting permanent puts the helper text under the name at once, before any submit.
    EXPECT_EQ(name->messageText(), textsOf<meetings::CreateMeetingTexts>(window.get()).nameHelper);
    typeName(u"Draft"_s);
    // The clear button follows the text: it appears once something is typed and hides again when
    // the field is emptied.
    EXPECT_TRUE(shown(u"createMeetingNameClear"_s));
    tap(u"createMeetingNameClear"_s);
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_FALSE(shown(u"createMeetingNameClear"_s));
    typeName(u"Town hall"_s);
    grab(u"create_meeting_page"_s);
    tap(u"createMeetingSubmit"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 10'000));
    const backend::BackendRoom *room = createdRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->settings.roomtype(), v1::ROOM_TYPE_WEBINAR);
    EXPECT_TRUE(room->settings.permanent());
    EXPECT_EQ(room->settings.title(), "Town hall");
}

// Covers a signed-in employee, who gets both privacy switches. The star in front of the name label
// marks it as required, so it must come and go with the permanent switch.
TEST_F(CreateMeetingFormTest, TheCompactPageStarsTheNameWhileStandingAndGreysTheNarrowerSwitch)
{
    open(true, {},
         meetings::CreateMeetingPageView::Options{.isSignedInWithZq = true, .isEmployee = true});
    auto *page = control<meetings::CreateMeetingPageView>(u"createMeetingPage"_s);
    const QString label = textsOf<meetings::MeetingsTexts>(window.get()).meetingName;
    EXPECT_EQ(control<ui::KitLabel>(u"createPageSubtitle"_s)->text(),
              textsOf<meetings::CreateMeetingTexts>(window.get()).pageWithSettings);
    EXPECT_EQ(page->nameLabel(), label);
    tap(u"createMeetingPermanent"_s);
    EXPECT_EQ(page->nameLabel(), u"* "_s + label);
    tap(u"createMeetingPermanent"_s);
    EXPECT_EQ(page->nameLabel(), label);

    auto *zqUsers = control<ui::AppSwitch>(u"createMeetingZqUsers"_s);
    ASSERT_NE(zqUsers, nullptr) << "an employee's switch";
    EXPECT_TRUE(zqUsers->isEnabled());
    tap(u"createMeetingPrivate"_s);
    // As in the dialog, private implies marketplace users, so that switch reads on. The page
    // disables the control itself, which is why isEnabled() is checked here rather than
    // tappable().
    EXPECT_TRUE(zqUsers->value());
    EXPECT_FALSE(zqUsers->isEnabled());
}

} // namespace
} // namespace kelvara::testing
