/*
 * Checks the parts that the screen before a meeting is built from: the rules for names, planned
 * starts and countdown text, the mapping of a join failure to a refusal, and the widgets that show
 * a refusal, a failure text or a running countdown. Each widget takes its language from a
 * LocalizationScope placed on the parent window before the widget is made. Time comes from a
 * passed-in moment or a ManualClock, so the countdown is tested without waiting for real seconds.
 */
#include "core/texts/localization_scope.h"
#include "features/meeting_session/domain/prejoin/prepare_room_rules.h"
#include "features/meeting_session/ui/prejoin/join_refusal_page.h"
#include "features/meeting_session/ui/prejoin/meeting_countdown.h"
#include "features/meeting_session/ui/prejoin/room_error_view.h"
#include "support/find_child.h"
#include "support/manual_clock.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace kelvara;
using kelvara::testing::childNamed;
using room::JoinRefusal;

namespace {

// Only the trimmed length counts: " a " is three units long but leaves one and fails, while " ab "
// leaves two and passes. Tabs and line breaks are trimmed like blanks.
TEST(PrepareRoomRules, NameNeedsTwoUnitsOnceTrimmed)
{
    const std::pair<QString, bool> cases[] = {
        {u""_s, false},  {u"   "_s, false}, {u"a"_s, false}, {u" a "_s, false},
        {u"ab"_s, true}, {u" ab "_s, true}, {u"Яя"_s, true}, {u"\t\n"_s, false},
    };
    for (const auto &[name, valid] : cases)
        EXPECT_EQ(room::isJoinNameValid(name), valid) << name.toStdString();
}

// The boundary is inclusive: a start equal to now still counts as later, one second earlier does
// not. The owner gets false for the same date that holds a guest back, and so does a room without
// a planned time.
TEST(PrepareRoomRules, PlannedForLaterOnlyForOthersAndNotYetPassed)
{
    const QDateTime now(QDate(2026, 5, 1), QTime(10, 0), Qt::UTC);
    const auto planned = [](const std::optional<QDateTime> &at) {
        models::RoomInfoEntity room;
        room.ownerId = u"owner"_s;
        room.plannedAt = at;
        return room;
    };
    struct Case {
        std::optional<QDateTime> at;
        QString user;
        bool later;
    } const cases[] = {
        {now.addDays(1), u"guest"_s, true},
        {now.addDays(1), u"owner"_s, false},
        {now, u"guest"_s, true}, // not before the present moment
        {now.addSecs(-1), u"guest"_s, false},
        {std::nullopt, u"guest"_s, false},
    };
    // value_or supplies an invalid date for the case without one, which prints as empty text, so
    // the message can be built for that row too.
    for (const Case &c : cases)
        EXPECT_EQ(room::isPlannedForLater(planned(c.at), c.user, now), c.later)
            << c.user.toStdString() << " " << c.at.value_or(QDateTime()).toString().toStdString();
}

// Hours run past 24 instead of turning into days: 26 h + 1 min + 5 s is 93665 seconds and reads
// 26:01:05. Negative time is held at zero, so a late tick can't show a minus sign.
TEST(PrepareRoomRules, CountdownShowsUnwrappedHours)
{
    EXPECT_EQ(room::countdownText(0s), u"00:00:00"_s);
    EXPECT_EQ(room::countdownText(-5s), u"00:00:00"_s);
    EXPECT_EQ(room::countdownText(59s), u"00:00:59"_s);
    EXPECT_EQ(room::countdownText(26h + 1min + 5s), u"26:01:05"_s);
}

// Every refusal the join check can end with, in both languages, from what the server's
// PERMISSION_DENIED texts, NOT_FOUND and UNAVAILABLE map to. Refusals without a page of their
// own show the failure's text in the error view.
TEST(JoinRefusalPage, ShowsEachRefusalInBothLanguages)
{
    // An empty refusal marks a failure without a page of its own. Such rows leave both titles
    // empty, since the error view is checked for its text only.
    struct Case {
        std::optional<Failure> failure;
        std::optional<JoinRefusal> refusal;
        QString titleRu, titleEn, textRu, textEn;
    };
    // Shared by the last three rows: not found, unavailable and no failure at all lead to the same
    // page with the same words.
    const QString noMeetingRu = u"Введены недопустимый код встречи или неправильная ссылка. "
                                u"Убедитесь, что всё делаете правильно, и попробуйте снова."_s;
    const QString noMeetingEn = u"The meeting code or link entered is invalid. Make sure you're "
                                u"doing it correctly and try again."_s;
    const Case cases[] = {
        {Failure(InviteNotFoundFailure{}), JoinRefusal::invitationNotFound,
         u"Приглашение не найдено..."_s, u"Invitation not found..."_s,
         u"Пожалуйста, обратитесь к организатору встречи"_s,
         u"Please contact the meeting organizer"_s},
        {Failure(AuthorizedUsersOnlyFailure{}), JoinRefusal::privateMeeting, u"Закрытая встреча"_s,
         u"Private meeting"_s,
         u"Вы не можете присоединиться, доступ только\u2028для авторизованных пользователей"_s,
         u"You cannot join, access is only\u2028for authorized users"_s},
        {Failure(AnotherInviteAcceptedFailure{}),
         std::nullopt,
         {},
         {},
         u"Вы уже приняли другое приглашение"_s,
         u"You have already accepted another invitation"_s},
        {Failure(InviteAlreadyUsedFailure{}),
         std::nullopt,
         {},
         {},
         u"Ссылка уже использована другим пользователем"_s,
         u"Link has already been used by another user"_s},
        {Failure(UserBannedFailure{}),
         std::nullopt,
         {},
         {},
         u"Вы были заблокированы"_s,
         u"You have been blocked"_s},
        {Failure(NotFoundFailure{}), JoinRefusal::noSuchMeeting, u"Такой встречи нет..."_s,
         u"There is no such meeting..."_s, noMeetingRu, noMeetingEn},
        {Failure(UnavailableFailure{}), JoinRefusal::noSuchMeeting, u"Такой встречи нет..."_s,
         u"There is no such meeting..."_s, noMeetingRu, noMeetingEn},
        {std::nullopt, JoinRefusal::noSuchMeeting, u"Такой встречи нет..."_s,
         u"There is no such meeting..."_s, noMeetingRu, noMeetingEn},
    };
    for (const Case &c : cases) {
        // joinRefusalOf takes a pointer, and null stands for "no failure", so the optional is
        // unwrapped here. Null still gives a refusal, noSuchMeeting.
        const std::optional<JoinRefusal> refusal =
            room::joinRefusalOf(c.failure ? &*c.failure : nullptr);
        // This has to be an ASSERT: the branch below dereferences c.failure when refusal is empty,
        // and the last row has no failure to dereference.
        ASSERT_EQ(refusal, c.refusal) << c.textEn.toStdString();
        for (const Language language : {Language::ru, Language::en}) {
            // A fresh window for each language. It is the parent of the scope and of the page or
            // view, so it deletes them at the end of the pass and the bare new needs no delete.
            QWidget window;
            new LocalizationScope(&window, LocalizedTexts(language));
            const bool ru = language == Language::ru;
            if (!refusal) {
                auto *view = new room::RoomErrorView(*c.failure, {}, &window);
                EXPECT_EQ(view->text(), ru ? c.textRu : c.textEn);
                EXPECT_EQ(childNamed<ui::PriorityButton>(view, u"back"_s)->label(),
                          ru ? u"Назад"_s : u"Back"_s);
                continue;
            }
            auto *page = new room::JoinRefusalPage(*refusal, {}, &window);
            EXPECT_EQ(page->title(), ru ? c.titleRu : c.titleEn);
            EXPECT_EQ(page->text(), ru ? c.textRu : c.textEn);
            EXPECT_EQ(childNamed<ui::PriorityButton>(page, u"back"_s)->label(),
                      ru ? u"Назад"_s : u"Back"_s);
            // findChild returns null for a missing button, which is the expected answer on every
            // page but the private meeting's.
            EXPECT_EQ(page->findChild<ui::PriorityButton *>(u"authorize"_s) != nullptr,
                      refusal == JoinRefusal::privateMeeting);
        }
    }
}

TEST(JoinRefusalPage, BackAndAuthorizationReachTheirActions)
{
    QStringList pressed;
    QWidget window;
    window.resize(800, 600);
    // The braces hold two actions, going back first and authorization second.
    auto *page = new room::JoinRefusalPage(
        JoinRefusal::privateMeeting,
        {[&] { pressed << u"back"_s; }, [&] { pressed << u"authorize"_s; }}, &window);
    // No layout ties the page to the window, so it is sized by hand before the clicks, which QTest
    // aims at the middle of each button.
    page->resize(window.size());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(page->findChild<ui::PriorityButton *>(u"authorize"_s), Qt::LeftButton);
    QTest::mouseClick(childNamed<ui::PriorityButton>(page, u"back"_s), Qt::LeftButton);
    // The list keeps order and number, so swapped actions or an action run twice would both show.
    EXPECT_EQ(pressed, (QStringList{u"authorize"_s, u"back"_s}));
}

// The error view keeps its column between 300 and 600 wide, draws the glyph in the error
// colour, follows a language switch and goes back on Back.
TEST(RoomErrorView, KeepsItsColumnFollowsTheLanguageAndGoesBack)
{
    int backs = 0;
    QWidget window;
    // Theme and texts are set on the window before the view is created under it, so both are in
    // place when it is built.
    ui::ThemeScope::install(&window, ui::ThemeExtensions::dark());
    auto *scope = new LocalizationScope(&window, LocalizedTexts(Language::en));
    auto *view = new room::RoomErrorView(
        Failure(UserBannedFailure{}), [&] { ++backs; }, &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // 200 is below the column's minimum, 360 lies inside the range and 1280 is above the maximum.
    // A column that merely followed the window would fail at both ends.
    for (const int width : {200, 360, 1280}) {
        SCOPED_TRACE(width);
        window.resize(width, 600);
        view->resize(window.size());
        // Layout changes travel as posted events, so without this the column could still have the
        // width of the previous pass.
        QCoreApplication::processEvents();
        const int column = view->glyph()->parentWidget()->width();
        EXPECT_GE(column, 300);
        EXPECT_LE(column, 600);
        EXPECT_EQ(view->glyph()->size(), QSize(88, 88));
    }
    kelvara::testing::grabToPng(window, u"room_error_view"_s);
    const QImage glyph = view->glyph()->grab().toImage();
    const QRgb error = ui::appColorsOf(view).errorRed.rgb();
    // One pixel of exactly the error colour is enough. Smoothed edges blend into other shades, so
    // counting or comparing all pixels would not work; both loops stop at the first hit.
    bool tinted = false;
    for (int y = 0; y < glyph.height() && !tinted; ++y)
        for (int x = 0; x < glyph.width() && !tinted; ++x)
            tinted = glyph.pixel(x, y) == error;
    EXPECT_TRUE(tinted) << "the glyph is drawn in the error colour";

    // The texts change on the existing scope and the view is not rebuilt, so it has to refresh its
    // message and its button by itself.
    scope->setTexts(LocalizedTexts(Language::ru));
    EXPECT_EQ(view->text(), u"Вы были заблокированы"_s);
    EXPECT_EQ(childNamed<ui::PriorityButton>(view, u"back"_s)->label(), u"Назад"_s);
    QTest::mouseClick(childNamed<ui::PriorityButton>(view, u"back"_s), Qt::LeftButton);
    EXPECT_EQ(backs, 1);
}

TEST(MeetingCountdown, CountsDownFromTheClockAndEndsOnce)
{
    kelvara::testing::ManualClock clock;
    const QDateTime now(QDate(2026, 5, 1), QTime(10, 0), Qt::UTC);
    // Set before the countdown is created, because its first text is already computed from this
    // time.
    clock.setWallTime(now);
    int ended = 0;
    QWidget window;
    new LocalizationScope(&window, LocalizedTexts(Language::ru));
    auto *countdown = new room::MeetingCountdown(
        now.addSecs(3), [&] { ++ended; }, &window);
    // The start is at 10:00:03. At 10:00:00 three seconds are left, after one second two, and
    // after two more none; the end is reported in that same step.
    EXPECT_EQ(countdown->text(), u"Встреча начнётся через 00:00:03"_s);
    clock.advance(1s);
    EXPECT_EQ(countdown->text(), u"Встреча начнётся через 00:00:02"_s);
    clock.advance(2s);
    EXPECT_EQ(countdown->text(), u"Встреча начнётся через 00:00:00"_s);
    EXPECT_EQ(ended, 1);
    // Five more seconds pass the start by far, and a countdown still ticking would report the end
    // again.
    clock.advance(5s);
    EXPECT_EQ(ended, 1) << "the ticker stopped";
}

} // namespace
