// The home's create actions, the quick meeting over the local backend, and the popups that
// follow a planned meeting.
#include "protocol_fixture.h"

#include "features/meetings/domain/meeting_time_texts.h"
#include "features/meetings/state/room_create_bloc.h"
#include "features/meetings/ui/home_meeting_actions.h"
#include "features/meetings/ui/home_meeting_cards.h"
#include "features/meetings/ui/home_quick_meeting.h"
#include "features/meetings/ui/labeled_picker_box.h"
#include "features/meetings/ui/meeting_created_popups.h"
#include "features/meetings/ui/schedule_meeting_type_selector.h"
#include "protocol/backend/meetings/grpc_meeting_repository.h"
#include "protocol/backend/stubs/rpc_methods.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/kit_buttons.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/dialogs/error_dialog.h"
#include "ui_kit/pages/backgrounds.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

// Key under which the tests below plant faults for the create call and count how often it was
// made.
const std::string createPath = protocol::rpc::RoomService::CreateRoomV2::path;

// Feature switches as the support server would send them.
class TestFlags final : public models::FeatureFlagsHolder {
public:
    TestFlags()
        : models::FeatureFlagsHolder(models::FeatureFlagMap{})
    {
    }
    // Replaces the whole map and does not merge into it: a switch left out of the new map is back
    // to being unset.
    void set(models::FeatureFlagMap flags) { publish(std::move(flags)); }
};

// Puts the row of create cards and the quick meeting behind it on a real window, with the bloc and
// repository talking to the local backend. What would open another screen is recorded in `opened`
// or `anchors` instead.
class HomeCreateActionsTest : public ProtocolFixture {
protected:
    void TearDown() override
    {
        // The order runs from user to used: calls are closed first, then the widgets go, then the
        // bloc, and last the repository that the bloc's use case was built on. Resetting the
        // repository earlier would leave the bloc with a dangling reference.
        closeCalls();
        window.reset();
        holder.reset();
        m_repository.reset();
        ProtocolFixture::TearDown();
    }

    // Called by a test after it has planted its faults, so that the first request already meets
    // them. Without flags the row gets a null holder.
    void open(std::shared_ptr<models::FeatureFlagsHolder> flags = nullptr)
    {
        m_repository = std::make_unique<protocol::GrpcMeetingRepository>(calls(), log);
        holder =
            std::make_shared<meetings::RoomCreateBloc>(protocol::CreateRoomUseCase(*m_repository));
        window = std::make_unique<ui::AppBackground>();
        window->resize(1100, 760);
        meetings::HomeMeetingActions::Actions actions;
        // `quick` is read when the card is tapped, not when the lambda is made. That matters
        // because the quick meeting needs the row and is therefore created after it.
        actions.startQuickMeeting = [this] { quick->start(); };
        actions.openRoomCreate = [this](QWidget *anchor) { anchors.append(anchor->objectName()); };
        actions.openJoin = [this](QWidget *anchor) { anchors.append(anchor->objectName()); };
        row = new meetings::HomeMeetingActions(std::move(flags), std::move(actions));
        row->setGeometry(40, 40, 960, row->sizeHint().height());
        // From here the window owns the row, and its show() below brings the row up with it.
        // Neither `row` nor `quick` may be used once the window has been reset.
        row->setParent(window.get());
        quick = new meetings::HomeQuickMeeting(
            row, holder,
            [] {
                return meetings::MeetingOwner{u"Alice"_s, u"user-alice"_s};
            },
            [this](const models::PrepareRoomArgs &args) { opened.append(args); });
        window->show();
    }
    // The ASSERT leaves this helper and not the calling test, so after a missing card the test
    // runs on with the failure already recorded.
    void tap(const QString &name) const
    {
        auto *target = window->findChild<QWidget *>(name);
        ASSERT_NE(target, nullptr) << name.toStdString();
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    }
    // A card that does not exist counts as not shown, so a false answer covers both a hidden card
    // and one that was never built. Visibility is asked relative to the window and does not depend
    // on the window itself being on screen.
    [[nodiscard]] bool shown(const QString &name) const
    {
        auto *target = window->findChild<QWidget *>(name);
        return target && target->isVisibleTo(window.get());
    }
    // Null until a failure has brought the dialog up, which is what makes it usable as a polling
    // condition.
    [[nodiscard]] ui::ErrorDialog *errorDialog() const
    {
        return window->findChild<ui::ErrorDialog *>(u"errorDialog"_s);
    }

    std::unique_ptr<QWidget> window;
    std::shared_ptr<meetings::RoomCreateBloc> holder;
    meetings::HomeMeetingActions *row = nullptr;
    meetings::HomeQuickMeeting *quick = nullptr;
    QList<models::PrepareRoomArgs> opened;
    QStringList anchors;
    protocol::InMemoryEventLogSink log;

private:
    std::unique_ptr<protocol::MeetingRepository> m_repository;
};

TEST_F(HomeCreateActionsTest, TheQuickMeetingIsAFreeTemporaryMeetingOpenedOnItsPreJoinScreen)
{
    // The delay of 300 ms keeps the first create call under way while the second tap arrives. With
    // an instant reply the two taps could turn into two separate meetings.
    backend::Fault slow;
    slow.delay = std::chrono::milliseconds(300);
    faults().set(createPath, slow);
    open();
    // Ends the cards' running animations so that the picture shows their final look.
    for (auto *card : window->findChildren<meetings::NewVideoMeetingCard *>())
        card->finishAnimations();
    grabToPng(*window, u"home_create_actions"_s);
    tap(u"quickMeetingEntry"_s);
    tap(u"quickMeetingEntry"_s); // a double click: the second is dropped while the first loads
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 10'000));

    // One call for two taps shows that the second was dropped on the client and not merely
    // answered later.
    EXPECT_EQ(faults().count(createPath), 1);
    // The request is parsed back from the bytes the backend received, so the checks cover what was
    // really sent and not what the bloc meant to send.
    v1::CreateRoomV2Request sent;
    ASSERT_TRUE(sent.ParseFromString(faults().last(createPath)->requestBytes));
    EXPECT_EQ(sent.title(), "Kelvara");
    EXPECT_FALSE(sent.permanent());
    EXPECT_EQ(sent.roomtype(), v1::ROOM_TYPE_ALL_ON_SCREEN);
    EXPECT_EQ(sent.roomprivacy(), v1::ROOM_PRIVACY_FREE);
    EXPECT_FALSE(sent.haswaitingroom());
    EXPECT_FALSE(sent.broadcastenabled());
    // These fields tell unset from empty. A meeting that starts now has to leave them out, since a
    // zero date or duration would still count as present.
    EXPECT_FALSE(sent.has_planneddate() || sent.has_plannedtime() || sent.has_plannedduration() ||
                 sent.has_stoprepeatdate());
    EXPECT_TRUE(sent.repeatat().empty());
    EXPECT_TRUE(sent.participantsemails().empty());
    EXPECT_TRUE(sent.description().empty());

    const models::PrepareRoomArgs &args = opened.last();
    // Looking the id up in the backend's own state proves that the pre-join screen was given the
    // room that was created, not an id made up on the client.
    ASSERT_NE(state().room(args.roomLink->roomId.toStdString()), nullptr);
    EXPECT_EQ(args.roomLink->roomTitle, u"Kelvara"_s);
    ASSERT_EQ(opened.size(), 1);
    // The log may hold other entries as well, so the success line is searched for by event type
    // and level and not taken by position.
    const auto created = std::ranges::find_if(log.entries(), [&](const auto &entry) {
        return entry.eventType == protocol::LogEventType::createRoom &&
               entry.type == protocol::LogType::info;
    });
    ASSERT_NE(created, log.entries().end());
    EXPECT_EQ(created->description,
              u"Room created successfully with response: "_s + args.roomLink->roomId);
}

TEST_F(HomeCreateActionsTest, AFailedQuickMeetingOffersRetryWhichCreatesIt)
{
    backend::Fault down;
    down.code = grpc::StatusCode::UNAVAILABLE;
    // The fault is used up by the first call, so the retry reaches the working handler.
    down.times = 1;
    faults().set(createPath, down);
    open();
    tap(u"quickMeetingEntry"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return errorDialog() != nullptr; }, 10'000));
    EXPECT_EQ(errorDialog()->message(), u"Room creation failed"_s);
    auto *retry = errorDialog()->findChild<ui::KitButton *>(u"retry"_s);
    ASSERT_NE(retry, nullptr);
    QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 10'000));
    // One failed call and one from the retry button. A third would mean that something had also
    // retried without being asked.
    EXPECT_EQ(faults().count(createPath), 2);
}

TEST_F(HomeCreateActionsTest, CardsFollowTheFeatureSwitchesAndAnchorTheirPopups)
{
    auto flags = std::make_shared<TestFlags>();
    // The test keeps its own reference to the holder, so it can publish new switches to a row that
    // is already on screen.
    open(flags);
    // With an empty map both cards are there: a switch that was not sent counts as on.
    EXPECT_TRUE(shown(u"quickMeetingEntry"_s));
    EXPECT_TRUE(shown(u"createMeetingEntry"_s));
    EXPECT_FALSE(shown(u"scheduleMeetingEntry"_s)) << "nothing to open it with yet";
    flags->set({{u"instantMeeting"_s, false}, {u"meetingSetup"_s, false}});
    EXPECT_FALSE(shown(u"quickMeetingEntry"_s));
    EXPECT_FALSE(shown(u"createMeetingEntry"_s));
    // Joining by link depends on neither of the two switches.
    EXPECT_TRUE(shown(u"joinByLink"_s));
    // "meetingSetup" is missing from this map, so its card comes back although it was switched off
    // a moment ago.
    flags->set({{u"instantMeeting"_s, true}});
    EXPECT_TRUE(shown(u"quickMeetingEntry"_s));
    EXPECT_TRUE(shown(u"createMeetingEntry"_s));
    tap(u"createMeetingEntry"_s);
    tap(u"joinByLink"_s);
    // Each popup is anchored to the card that was tapped, and the names arrive in the order of the
    // taps.
    EXPECT_EQ(anchors, (QStringList{u"createMeetingEntry"_s, u"joinByLink"_s}));
    EXPECT_EQ(faults().count(createPath), 0);
}

TEST(MeetingTimeTexts, NameTheDayInTheLanguageAndCountTheClock)
{
    const QDateTime start(QDate(2024, 12, 25), QTime(10, 0));
    const QDateTime end(QDate(2024, 12, 25), QTime(10, 30));
    EXPECT_EQ(meetings::meetingTimeRangeText(start, end, Language::ru),
              u"Среда, 25 декабря, 10:00 - 10:30"_s);
    EXPECT_EQ(meetings::meetingTimeRangeText(start, end, Language::en),
              u"Wednesday, 25 December, 10:00 - 10:30"_s);
    // 3725 seconds are 3600 + 120 + 5, hence 01:02:05. 360,000 seconds are 100 hours: the hours do
    // not wrap into days, and the field grows past two digits.
    const std::pair<int, QString> clocks[] = {
        {0, u"00:00:00"_s}, {3725, u"01:02:05"_s}, {59, u"00:00:59"_s}, {360'000, u"100:00:00"_s}};
    for (const auto &[seconds, text] : clocks)
        EXPECT_EQ(meetings::formatDurationHms(std::chrono::seconds(seconds)), text) << seconds;
}

// Shows the popups over a bare window with a fixed meeting and no backend, since they work from
// the values passed in.
class CreatedPopups : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(1100, 760);
        window.show();
        links.participant = u"https://kelvara.test/room/r-7"_s;
        links.viewer = u"https://kelvara.test/broadcast/r-7"_s;
        // Popups do not touch the clipboard themselves but hand the link and its notice to this
        // callback. The tests can therefore check which link and which wording went together.
        links.copy = [this](const QString &link, const QString &notice) {
            QApplication::clipboard()->setText(link);
            notices.append(notice);
        };
    }
    // The search is limited to `scope` because "copyLink" names a button in both link rows, and a
    // search from the popup would find just one of them. The scope itself must not be null.
    void tapIn(QWidget *scope, const QString &name) const
    {
        auto *target = scope->findChild<QWidget *>(name);
        ASSERT_NE(target, nullptr) << name.toStdString();
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    }

    ui::AppBackground window;
    meetings::MeetingLinks links;
    QStringList notices;
    const models::ScheduledMeetingResult meeting{u"Launch"_s,
                                                 {QDateTime(QDate(2024, 12, 25), QTime(10, 0)),
                                                  QDateTime(QDate(2024, 12, 25), QTime(11, 0))},
                                                 u"r-7"_s};
};

TEST_F(CreatedPopups, TheBroadcastPopupCopiesEachLinkAndLeadsToThePlannedMeetings)
{
    int planned = 0;
    // The QPointer turns null if the veil deletes itself on closing, so the last check can look at
    // it without touching freed memory.
    QPointer<ui::DialogVeil> popup =
        meetings::showBroadcastCreatedPopup(&window, meeting, links, [&] { ++planned; });
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->findChild<ui::KitLabel *>(u"meetingTimeRange"_s)->text(),
              u"Wednesday, 25 December, 10:00 - 11:00"_s);
    QTest::qWait(50); // for the picture only
    grabToPng(window, u"broadcast_created_popup"_s);
    // A fatal failure inside tapIn only returns from tapIn. The wrapper stops the test there,
    // before the clipboard is compared with a link that was never copied.
    ASSERT_NO_FATAL_FAILURE(
        tapIn(popup->findChild<QWidget *>(u"participantLinkRow"_s), u"copyLink"_s));
    EXPECT_EQ(QApplication::clipboard()->text(), links.participant);
    ASSERT_NO_FATAL_FAILURE(tapIn(popup->findChild<QWidget *>(u"viewerLinkRow"_s), u"copyLink"_s));
    EXPECT_EQ(QApplication::clipboard()->text(), links.viewer);
    EXPECT_EQ(notices, (QStringList{u"Participant link copied"_s, u"Viewer link copied"_s}));
    ASSERT_NO_FATAL_FAILURE(tapIn(popup, u"showInScheduled"_s));
    EXPECT_EQ(planned, 1);
    // Closing may hide the popup or delete it, and may take a moment, so either outcome is
    // accepted within two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return popup.isNull() || !popup->isVisible(); }, 2000));
}

TEST_F(CreatedPopups, TheScheduledPopupCopiesTheParticipantLink)
{
    QPointer<ui::DialogVeil> popup = meetings::showMeetingScheduledPopup(&window, meeting, links);
    ASSERT_NE(popup, nullptr);
    QTest::qWait(50); // for the picture only
    grabToPng(window, u"meeting_scheduled_popup"_s);
    ASSERT_NO_FATAL_FAILURE(tapIn(popup, u"copyMeetingLink"_s));
    EXPECT_EQ(QApplication::clipboard()->text(), links.participant);
    EXPECT_EQ(notices, QStringList{u"Meeting link copied"_s});
}

TEST(ScheduleMeetingTypeSelector, OffersTheAccessTypesOfTheKindAndSendsTheChosenOne)
{
    using models::ScheduleMeetingType;
    // Declared before the selectors, which report into it through `send`, so it outlives both.
    QList<models::ScheduleMeetingEvent> sent;
    const auto send = [&](const models::ScheduleMeetingEvent &event) { sent.append(event); };
    meetings::ScheduleMeetingTypeSelector broadcast(models::MeetingRoomType::broadcast, send);
    EXPECT_EQ(broadcast.findChildren<ui::RadioOptionRow *>().size(), 2);
    // A broadcast has no private access, which accounts for its two rows against the three of a
    // regular meeting.
    EXPECT_EQ(broadcast.findChild<QWidget *>(u"scheduleMeetingType:private"_s), nullptr);
    meetings::ScheduleMeetingTypeSelector regular(models::MeetingRoomType::allOnScreen, send);
    regular.resize(400, 200);
    regular.show();
    ASSERT_EQ(regular.findChildren<ui::RadioOptionRow *>().size(), 3);
    // Three line breaks make a tooltip of four lines.
    EXPECT_EQ(regular.findChild<QWidget *>(u"privateAccessInfo"_s)->toolTip().count(u'\n'), 3);
    auto *closed = regular.findChild<ui::RadioOptionRow *>(u"scheduleMeetingType:private"_s);
    ASSERT_NE(closed, nullptr);
    QTest::mouseClick(closed, Qt::LeftButton, {}, closed->rect().center());
    ASSERT_EQ(sent.size(), 1);
    // get_if gives null if the event is of another kind, so the assertion below checks the kind
    // before the value is read.
    const auto *changed =
        std::get_if<models::schedule_meeting_event::ChangeScheduleMeetingType>(&sent[0]);
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->scheduleMeetingType, ScheduleMeetingType::private_);
    // The selector reports a choice as an event and is told the state from outside. Here the test
    // plays the owner of that state and feeds the choice back.
    regular.render(ScheduleMeetingType::private_);
    auto *open = regular.findChild<ui::RadioOptionRow *>(u"scheduleMeetingType:standard"_s);
    // Both dots are brought to their final size first, since widths read in mid-animation could be
    // nearly equal.
    closed->dot()->finishAnimations();
    open->dot()->finishAnimations();
    EXPECT_GT(closed->dot()->ringWidth(), open->dot()->ringWidth()) << "the chosen one is on";
}

TEST(LabeledPickerBox, FillsWhileSelectedAndRunsItsActionOnATap)
{
    int taps = 0;
    meetings::LabeledPickerBox box(u"Date"_s, new QWidget, [&] { ++taps; });
    box.resize(300, 90);
    box.show();
    EXPECT_FALSE(box.filled());
    box.setSelected(true);
    EXPECT_TRUE(box.filled());
    // The tap goes to the control inside the box and not to the box widget, because that is the
    // part that reacts to the mouse.
    auto *area = box.findChild<ui::KitControl *>();
    ASSERT_NE(area, nullptr);
    QTest::mouseClick(area, Qt::LeftButton, {}, area->rect().center());
    EXPECT_EQ(taps, 1);
}

} // namespace
} // namespace kelvara::testing
