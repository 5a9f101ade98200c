// The scheduling form on a fake clock over its holder and the local backend, driven by keys and
// taps: the times it offers and lets through, the e-mail chips and what the backend is sent.
#include "protocol_fixture.h"

#include "core/texts/localization_scope.h"
#include "features/meetings/state/schedule_meeting_bloc.h"
#include "features/meetings/ui/schedule_meeting_dialog.h"
#include "protocol/backend/meetings/grpc_meeting_repository.h"
#include "protocol/backend/stubs/rpc_methods.h"
#include "protocol/meetings/meeting_repository.h"
#include "support/find_child.h"
#include "support/manual_clock.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/buttons/small_controls.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/dropdowns.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/pages/backgrounds.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

const std::string createPath = protocol::rpc::RoomService::CreateRoomV2::path;

QDateTime local(int month, int day, int hour, int minute)
{
    return QDateTime(QDate(2027, month, day), QTime(hour, minute));
}

// Builds the whole form in a real window. Tests act on it by object name, then compare what the
// widgets show, what the holder keeps and what the backend got.
class ScheduleMeetingDialogTest : public ProtocolFixture {
protected:
    void TearDown() override
    {
        // The window goes before the holder because the dialog was given a shared pointer to it
        // and may keep it alive. The repository under them both goes after.
        closeCalls();
        window.reset();
        bloc.reset();
        m_repository.reset();
        ProtocolFixture::TearDown();
    }

    // Called by each test in place of SetUp, as size, language and kind of meeting must be known
    // before the form is built.
    void open(QSize size = {900, 1000}, Language language = Language::en,
              models::MeetingRoomType kind = models::MeetingRoomType::allOnScreen)
    {
        // Comes before the holder and the form, whose first range is read from this clock: 10:01
        // gives 10:30 to 11:00.
        clock.setWallTime(local(3, 1, 10, 1).toUTC());
        m_repository = std::make_unique<protocol::GrpcMeetingRepository>(calls(), m_log);
        bloc = std::make_shared<meetings::ScheduleMeetingBloc>(
            protocol::CreateRoomUseCase(*m_repository));
        window = std::make_unique<ui::AppBackground>();
        // Placed on the window before the dialog is built, so the language is there when the form
        // sets its texts.
        new LocalizationScope(window.get(), LocalizedTexts(language));
        window->resize(size);
        meetings::ScheduleSetup setup;
        setup.kind = kind;
        // The back action is given for a broadcast only; other kinds leave it empty.
        if (kind == models::MeetingRoomType::broadcast)
            setup.onBack = [this] { ++backs; };
        setup.isSignedInWithZq = true;
        setup.owner = [] { return meetings::ScheduleOwner{u"user-alice"_s, u"alice@x.io"_s}; };
        setup.onScheduled = [this](const models::ScheduledMeetingResult &result) {
            scheduled.append(result.roomId);
        };
        // The window is the dialog's parent and deletes it, so the raw pointer needs no owner
        // here. The setup is moved in and must not be used afterwards.
        auto *dialog = new meetings::ScheduleMeetingDialog(bloc, std::move(setup), window.get());
        (new QVBoxLayout(window.get()))->addWidget(dialog);
        window->show();
        window->activateWindow();
        // Keyboard focus needs an active window, and the form reacts to focus: an address is taken
        // when its field loses it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ManualClock::settle();
    }

    template <class T = QWidget> T *control(const QString &name) const
    {
        return childNamed<T>(window.get(), name);
    }
    void tap(const QString &name) const
    {
        auto *target = control(name);
        // On failure this leaves only tap, and the test itself goes on.
        ASSERT_NE(target, nullptr) << name.toStdString();
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        ManualClock::settle();
    }
    QLineEdit *timeEditor(const QString &name) const
    {
        return control<ui::AppDropdown>(name)->findChild<QLineEdit *>(u"dropdownEditor"_s);
    }
    void typeTime(const QString &name, const QString &keys) const
    {
        QLineEdit *editor = timeEditor(name);
        // Clears the old text first. The keys are then sent one by one, so the editor can add the
        // colon or refuse a digit as it would for a person typing.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, keys);
    }
    // Types an address and finishes it with Enter, or by moving to the name field.
    void typeEmail(const QString &text, bool byLeaving = false) const
    {
        QWidget *input = control<ui::AppTextField>(u"scheduleEmail"_s)->input();
        input->setFocus();
        QTest::keyClicks(input, text);
        if (byLeaving)
            control<ui::AppTextField>(u"scheduleName"_s)->input()->setFocus();
        else
            QTest::keyClick(input, Qt::Key_Return);
        ManualClock::settle();
    }
    void tapField(const QString &name) const
    {
        // The click goes to the inner input and not to the field around it; on a date field this
        // opens the picker.
        QWidget *input = control<ui::AppTextField>(name)->input();
        QTest::mouseClick(input, Qt::LeftButton, {}, input->rect().center());
        ManualClock::settle();
    }
    [[nodiscard]] QString timeText(const QString &name) const { return timeEditor(name)->text(); }
    [[nodiscard]] QStringList chips() const
    {
        QStringList shown;
        for (auto *chip : window->findChildren<ui::RemovableChip *>())
            if (chip->objectName().startsWith(u"scheduleEmailChip:"_s) && chip->isVisible())
                shown.append(chip->objectName().section(u':', 1));
        return shown;
    }
    // Sends the form and waits for the backend's answer; the request it got, none without.
    std::optional<protocol::wire::CreateRoomV2Request> submit()
    {
        // Without this, a form that sends nothing could be credited with the request of an earlier
        // submit.
        faults().forgetCalls();
        tap(u"scheduleSubmit"_s);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !isLoading(bloc->state().status); }, 10'000));
        const auto call = faults().last(createPath);
        if (!call)
            return std::nullopt;
        protocol::wire::CreateRoomV2Request request;
        request.ParseFromString(call->requestBytes);
        return request;
    }

    ManualClock clock;
    std::unique_ptr<QWidget> window;
    std::shared_ptr<meetings::ScheduleMeetingBloc> bloc;
    QStringList scheduled;
    int backs = 0;

private:
    protocol::InMemoryEventLogSink m_log;
    std::unique_ptr<protocol::MeetingRepository> m_repository;
};

TEST_F(ScheduleMeetingDialogTest, OpensOnTheNextHalfHourAndTypedDigitsGetTheirColon)
{
    open({1920, 1080});
    EXPECT_EQ(timeText(u"scheduleStartTime"_s), u"10:30"_s);
    EXPECT_EQ(timeText(u"scheduleEndTime"_s), u"11:00"_s);
    EXPECT_EQ(control<ui::AppTextField>(u"scheduleStartDate"_s)->text(), u"01.03.2027"_s);
    grabToPng(*window, u"schedule_meeting_dialog_en"_s);

    typeTime(u"scheduleEndTime"_s, u"1230"_s);
    EXPECT_EQ(timeEditor(u"scheduleEndTime"_s)->text(), u"12:30"_s);
    EXPECT_EQ(bloc->state().dateTimeRange->end, local(3, 1, 12, 30));
    typeTime(u"scheduleEndTime"_s, u"3"_s); // no hour starts with 3
    EXPECT_EQ(timeEditor(u"scheduleEndTime"_s)->text(), QString());
    // Key by key: 2 is taken, 4 is refused because no hour is 24, then the colon and both zeros
    // are taken. The 2:00 that results is not accepted as a time, hence the error below.
    typeTime(u"scheduleEndTime"_s, u"24:00"_s); // the 4 is refused
    EXPECT_EQ(timeEditor(u"scheduleEndTime"_s)->text(), u"2:00"_s);
    EXPECT_EQ(control<ui::KitLabel>(u"scheduleTimeError"_s)->text(), u"Wrong time"_s);
    QApplication::clipboard()->setText(u"javascript:alert(1)"_s + QString(10'000, u'1'));
    // Everything is selected, so an accepted paste would replace the text. The 2:00 that remains
    // shows that the paste was turned down whole, not shortened.
    timeEditor(u"scheduleEndTime"_s)->selectAll();
    QTest::keySequence(timeEditor(u"scheduleEndTime"_s), QKeySequence::Paste);
    EXPECT_EQ(timeEditor(u"scheduleEndTime"_s)->text(), u"2:00"_s);
}

TEST_F(ScheduleMeetingDialogTest, APastStartShowsItsFailureAndSendsNothing)
{
    open();
    // The name is filled in so that the past start is the only reason left for the form to stay.
    QTest::keyClicks(control<ui::AppTextField>(u"scheduleName"_s)->input(), u"Plan"_s);
    typeTime(u"scheduleStartTime"_s, u"0900"_s);
    EXPECT_EQ(control<ui::KitLabel>(u"scheduleTimeError"_s)->text(),
              u"The meeting start time cannot be in the past"_s);
    EXPECT_FALSE(submit().has_value());
    EXPECT_TRUE(scheduled.isEmpty());
}

TEST_F(ScheduleMeetingDialogTest, AnEmptyNameIsRefusedUnderTheField)
{
    open({800, 600}, Language::ru);
    EXPECT_FALSE(submit().has_value());
    EXPECT_EQ(control<ui::AppTextField>(u"scheduleName"_s)->messageText(),
              u"Придумайте название для встречи"_s);
    grabToPng(*window, u"schedule_meeting_dialog_ru_800"_s);
}

TEST_F(ScheduleMeetingDialogTest, EmailChipsTakeEachValidAddressOnce)
{
    open();
    QTest::keyClicks(control<ui::AppTextField>(u"scheduleName"_s)->input(), u"Plan"_s);
    typeEmail(u"b@x.io"_s);
    // The spaces around the address are trimmed. The repeated address and the text that is no
    // address add no chip.
    typeEmail(u"  a@x.io "_s);
    typeEmail(u"b@x.io"_s);
    typeEmail(u"not an address"_s);
    typeEmail(u"alice@x.io"_s, true); // leaving the field adds it too
    EXPECT_EQ(chips(), (QStringList{u"b@x.io"_s, u"a@x.io"_s, u"alice@x.io"_s}));
    EXPECT_TRUE(control<ui::AppTextField>(u"scheduleEmail"_s)->text().isEmpty());
    control<ui::AppTextField>(u"scheduleEmail"_s)->input()->setFocus();
    // Backspace in the empty field removes the last chip, here the owner's own address.
    QTest::keyClick(control<ui::AppTextField>(u"scheduleEmail"_s)->input(), Qt::Key_Backspace);
    ManualClock::settle();
    EXPECT_EQ(chips(), (QStringList{u"b@x.io"_s, u"a@x.io"_s}));
    grabToPng(*window, u"schedule_meeting_dialog_emails"_s);

    const auto request = submit();
    ASSERT_TRUE(request.has_value());
    // Two chips are left, and the owner's address is added after them although its chip was
    // removed: b, a, alice.
    ASSERT_EQ(request->participantsemails_size(), 3); // the owner is invited once, last
    EXPECT_EQ(request->participantsemails(2), "alice@x.io");
    EXPECT_EQ(scheduled.size(), 1);
}

TEST_F(ScheduleMeetingDialogTest, AllDayFillsTheWholeDayAndRepeatShowsItsDays)
{
    open();
    // All day fixes the times to 00:00 and 23:59 and disables the start field, so it can't be
    // edited while the switch is on.
    tap(u"scheduleAllDay"_s);
    EXPECT_EQ(timeText(u"scheduleStartTime"_s), u"00:00"_s);
    EXPECT_EQ(timeText(u"scheduleEndTime"_s), u"23:59"_s);
    EXPECT_FALSE(control(u"scheduleStartTime"_s)->isEnabled());
    EXPECT_FALSE(control(u"scheduleRepeatSection"_s)->isVisible());
    tap(u"scheduleRepeat"_s);
    ASSERT_TRUE(control(u"scheduleRepeatSection"_s)->isVisible());
    tap(u"scheduleWeekdays"_s);
    EXPECT_EQ(bloc->state().repeatAt.size(), 5);
    // Adds Saturday to the five work days already chosen; the number in the object name is the
    // day's, with 6 for Saturday.
    tap(u"scheduleDay:6"_s);
    EXPECT_TRUE(bloc->state().repeatAt.contains(models::DayOfWeek::saturday));
    tap(u"scheduleRepeatUntil"_s);
    EXPECT_TRUE(
        std::holds_alternative<models::repeat_duration::Until>(bloc->state().repeatDuration));
    EXPECT_EQ(control<ui::AppTextField>(u"scheduleUntilDate"_s)->text(), u"31.03.2027"_s);
    grabToPng(*window, u"schedule_meeting_dialog_repeat"_s);
}

TEST_F(ScheduleMeetingDialogTest, TheStartDatePickerOffersTodayOnAndSendsTheChosenDay)
{
    open();
    tapField(u"scheduleStartDate"_s);
    auto *calendar = window->findChild<QCalendarWidget *>(u"datePickerCalendar"_s);
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->minimumDate(), QDate(2027, 3, 1));
    // A thousand days on from 1 March 2027 is 25 November 2029.
    EXPECT_EQ(calendar->maximumDate(), QDate(2027, 3, 1).addDays(1000));
    EXPECT_EQ(calendar->selectedDate(), QDate(2027, 3, 1));
    grabToPng(*window, u"schedule_meeting_date_picker"_s);
    // Emits the calendar's own signal in place of a click, as the position of a day's cell depends
    // on the layout.
    Q_EMIT calendar->clicked(QDate(2027, 3, 5));
    ManualClock::settle();
    // The picker changes the date alone; the start keeps its 10:30.
    EXPECT_EQ(bloc->state().dateTimeRange->start, local(3, 5, 10, 30));
    EXPECT_EQ(control<ui::AppTextField>(u"scheduleStartDate"_s)->text(), u"05.03.2027"_s);
}

TEST_F(ScheduleMeetingDialogTest, ADismissedPickerChangesNothing)
{
    open();
    tapField(u"scheduleEndDate"_s);
    auto *calendar = window->findChild<QCalendarWidget *>(u"datePickerCalendar"_s);
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->minimumDate(), QDate(2027, 3, 1)); // not before the start
    QTest::keyClick(calendar, Qt::Key_Escape);
    ManualClock::settle();
    // The picker is looked up again after the events have run, since closing must remove it from
    // the window and not merely hide it.
    EXPECT_EQ(window->findChild<QCalendarWidget *>(u"datePickerCalendar"_s), nullptr);
    EXPECT_EQ(bloc->state().dateTimeRange->end, local(3, 1, 11, 0));
}

TEST_F(ScheduleMeetingDialogTest, ABroadcastIsSavedAndCanGoBack)
{
    open({900, 1000}, Language::en, models::MeetingRoomType::broadcast);
    EXPECT_EQ(control<ui::KitLabel>(u"scheduleTitle"_s)->text(), u"Schedule broadcast"_s);
    EXPECT_EQ(control<ui::PriorityButton>(u"scheduleSubmit"_s)->label(), u"Save"_s);
    // Looked up directly because null is the expected answer: these controls are not built for a
    // broadcast, as opposed to the subtitle below, which exists but is hidden.
    EXPECT_EQ(window->findChild<QWidget *>(u"scheduleWaitingRoom"_s), nullptr);
    EXPECT_EQ(window->findChild<QWidget *>(u"scheduleType:1"_s), nullptr); // no private broadcast
    // A broadcast has no subtitle: it stays hidden inside the form, not loose and leaked.
    const auto *subtitle = control<ui::KitLabel>(u"scheduleSubtitle"_s);
    ASSERT_NE(subtitle, nullptr);
    EXPECT_TRUE(subtitle->isHidden());
    tap(u"scheduleBack"_s);
    // The back action only calls the callback. The form stays open, so the same window is used for
    // the rest of the test.
    EXPECT_EQ(backs, 1);
    QApplication::clipboard()->setText(QString(10'000, u'x'));
    QWidget *name = control<ui::AppTextField>(u"scheduleName"_s)->input();
    name->setFocus();
    QTest::keySequence(name, QKeySequence::Paste);
    // The long paste is cut to the name's limit of 50 characters and not refused as in the time
    // editor, which leaves a name the form can be sent with.
    EXPECT_EQ(control<ui::AppTextField>(u"scheduleName"_s)->text().size(), 50);
    const auto request = submit();
    ASSERT_TRUE(request.has_value());
    EXPECT_TRUE(request->broadcastenabled());
    EXPECT_EQ(request->roomtype(), v1::ROOM_TYPE_WEBINAR);
}

} // namespace
} // namespace kelvara::testing
