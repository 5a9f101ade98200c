// The create-meeting form over its holder and the local backend, driven by keys and clicks.
#include "protocol_fixture.h"

#include "features/meetings/state/room_create_bloc.h"
#include "features/meetings/ui/create_meeting_form.h"
#include "features/meetings/ui/create_meeting_form_view.h"
#include "protocol/backend/meetings/grpc_meeting_repository.h"
#include "protocol/backend/stubs/rpc_methods.h"
#include "protocol/meetings/meeting_repository.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/kit_buttons.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/dialogs/error_dialog.h"
#include "ui_kit/dialogs/modal_frame.h"
#include "ui_kit/pages/backgrounds.h"

#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

using meetings::CreateMeetingForm;
const std::string createPath = protocol::rpc::RoomService::CreateRoomV2::path;

class CreateMeetingFormTest : public ProtocolFixture {
protected:
    void TearDown() override
    {
        closeCalls();
        window.reset();
        m_repository.reset();
        ProtocolFixture::TearDown();
    }

    // The form as a user signed in with the marketplace account (or not) sees it.
    void open(bool isSignedInWithZq)
    {
        m_repository = std::make_unique<protocol::GrpcMeetingRepository>(calls(), m_log);
        auto holder =
            std::make_shared<meetings::RoomCreateBloc>(protocol::CreateRoomUseCase(*m_repository));
        window = std::make_unique<ui::AppBackground>();
        window->resize(900, 820);
        CreateMeetingForm::Navigation navigation;
        navigation.close = [this] { ++closes; };
        navigation.openPrepareRoom = [this](const models::PrepareRoomArgs &args) {
            opened.append(args);
        };
        form = new CreateMeetingForm(
            holder, isSignedInWithZq,
            [] {
                return meetings::MeetingOwner{u"Alice"_s, u"user-alice"_s};
            },
            std::move(navigation), window.get());
        ui::AppModal::Options frame;
        frame.size = ui::ModalSize::small;
        frame.contentMax = QSize(547, QWIDGETSIZE_MAX);
        frame.title = u"Create a meeting"_s;
        (new QVBoxLayout(window.get()))->addWidget(new ui::AppModal(frame, form, {}));
        window->show();
    }
    // A picture of the window with every control at rest.
    void grab(const QString &name) const
    {
        for (auto *toggle : window->findChildren<ui::AppSwitch *>())
            toggle->finishAnimations();
        for (auto *dot : window->findChildren<ui::RadioDot *>())
            dot->finishAnimations();
        grabToPng(*window, name);
    }

    template <class T = QWidget> T *control(const QString &name) const
    {
        return window->findChild<T *>(name);
    }
    void tap(const QString &name) const
    {
        auto *target = control(name);
        ASSERT_NE(target, nullptr) << name.toStdString();
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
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
    [[nodiscard]] const backend::BackendRoom *createdRoom() { return state().room(roomIdOpened()); }
    [[nodiscard]] std::string roomIdOpened() const
    {
        return opened.isEmpty() ? std::string() : opened.last().roomLink->roomId.toStdString();
    }

    std::unique_ptr<QWidget> window;
    CreateMeetingForm *form = nullptr;
    int closes = 0;
    QList<models::PrepareRoomArgs> opened;

private:
    protocol::InMemoryEventLogSink m_log;
    std::unique_ptr<protocol::MeetingRepository> m_repository;
};

struct CreateCase {
    int index; // names the case's picture
    const char *label;
    QStringList taps; // in order
    QString typed;
    v1::RoomType roomType;
    bool broadcastEnabled;
    v1::RoomPrivacy privacy;
    std::string title;
    bool permanent = false;
    bool waitingRoom = false;
};

class CreateMeetingFormCases : public CreateMeetingFormTest,
                               public ::testing::WithParamInterface<CreateCase> {};

TEST_P(CreateMeetingFormCases, CreatesTheMeetingTheFormShowsAndOpensItsPreJoinScreen)
{
    const CreateCase &c = GetParam();
    open(true);
    for (const QString &name : c.taps)
        tap(name);
    typeName(c.typed);
    grab(u"create_meeting_form_"_s + QString::number(GetParam().index));
    tap(u"createMeetingSubmit"_s);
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
    EXPECT_EQ(args.roomLink->roomTitle, QString::fromStdString(c.title));
    EXPECT_TRUE(args.roomPermissions.isEmpty());
    EXPECT_FALSE(args.roomType.has_value());
    EXPECT_EQ(args.roomEntity, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, CreateMeetingFormCases,
    ::testing::Values(CreateCase{0,
                                 "broadcast, private, padded name",
                                 {u"createMeetingKind:broadcast"_s, u"createMeetingPrivate"_s},
                                 u"  Daily  "_s,
                                 v1::ROOM_TYPE_WEBINAR,
                                 true,
                                 v1::ROOM_PRIVACY_ZQ_AUTH_INVITES,
                                 "Daily"},
                      CreateCase{1,
                                 "plain webinar",
                                 {u"createMeetingKind:webinar"_s},
                                 u"Daily"_s,
                                 v1::ROOM_TYPE_WEBINAR,
                                 false,
                                 v1::ROOM_PRIVACY_FREE,
                                 "Daily"},
                      CreateCase{2,
                                 "marketplace users, then private: invites win",
                                 {u"createMeetingZqUsers"_s, u"createMeetingPrivate"_s,
                                  u"createMeetingZqUsers"_s},
                                 u"Daily"_s,
                                 v1::ROOM_TYPE_ALL_ON_SCREEN,
                                 false,
                                 v1::ROOM_PRIVACY_ZQ_AUTH_INVITES,
                                 "Daily"},
                      CreateCase{3,
                                 "permanent with waiting room for marketplace users",
                                 {u"createMeetingPermanent"_s, u"createMeetingWaitingRoom"_s,
                                  u"createMeetingZqUsers"_s},
                                 u"Stand-up"_s,
                                 v1::ROOM_TYPE_ALL_ON_SCREEN,
                                 false,
                                 v1::ROOM_PRIVACY_ZQ_AUTH,
                                 "Stand-up",
                                 true,
                                 true}));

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

TEST_F(CreateMeetingFormTest, AGuestHasNoPrivateSwitchAndAPrivacyRefusalOffersNoRetry)
{
    signInAsGuest();
    open(false);
    EXPECT_EQ(control(u"createMeetingPrivate"_s), nullptr);
    tap(u"createMeetingZqUsers"_s); // the backend admits no guest-made marketplace rooms
    typeName(u"Daily"_s);
    tap(u"createMeetingSubmit"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return errorDialog() != nullptr; }, 10'000));
    EXPECT_EQ(errorDialog()->findChild<ui::KitButton *>(u"retry"_s), nullptr);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(faults().count(createPath), 1);
}

TEST_F(CreateMeetingFormTest, ANetworkFailureOffersRetryWhichSendsTheSameMeetingAgain)
{
    backend::Fault down;
    down.code = grpc::StatusCode::UNAVAILABLE;
    down.times = 1;
    faults().set(createPath, down);
    open(true);
    tap(u"createMeetingKind:webinar"_s);
    tap(u"createMeetingWaitingRoom"_s);
    typeName(u"Daily"_s);
    tap(u"createMeetingSubmit"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return errorDialog() != nullptr; }, 10'000));
    grab(u"create_meeting_error"_s);
    const std::string failed = lastCreateRequest();
    ASSERT_FALSE(failed.empty());
    ui::KitButton *retry = errorDialog()->findChild<ui::KitButton *>(u"retry"_s);
    ASSERT_NE(retry, nullptr);
    QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 10'000));
    ASSERT_EQ(faults().count(createPath), 2);
    EXPECT_EQ(lastCreateRequest(), failed);
    EXPECT_TRUE(createdRoom()->settings.haswaitingroom());
    EXPECT_TRUE(QTest::qWaitFor([&] { return errorDialog() == nullptr; }));
}

TEST_F(CreateMeetingFormTest, ABlankNameAsksForOneUnderTheFieldUntilTheNextEdit)
{
    open(true);
    auto *name = control<ui::AppTextField>(u"createMeetingName"_s);
    typeName(u"   "_s);
    tap(u"createMeetingSubmit"_s);
    EXPECT_EQ(name->messageText(), u"Come up with a name for your meeting"_s);
    EXPECT_EQ(faults().count(createPath), 0);
    grab(u"create_meeting_form_name_required"_s);
    typeName(u"D"_s);
    EXPECT_EQ(name->messageText(), QString());
}

TEST(CreatedRoomArgs, CarryTheTypedNameOnlyWhenItIsNotBlank)
{
    EXPECT_EQ(meetings::prepareArgsOfCreatedRoom(u"r1"_s, u"  Daily "_s).roomLink->roomTitle,
              u"Daily"_s);
    const auto blank = meetings::prepareArgsOfCreatedRoom(u"r1"_s, u"  "_s);
    EXPECT_EQ(blank.roomLink->roomId, u"r1"_s);
    EXPECT_FALSE(blank.roomLink->roomTitle.has_value());
}

} // namespace
} // namespace kelvara::testing
