// The details page's lines on a session, in local time against a given now.
#include "features/meetings/domain/session_texts.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

using meetings::MeetingDetailsTexts;

// Compares the session text functions with exact English and Russian strings. Sessions are built
// in memory from an optional start, end and duration, with local times as input, and the last-call
// lines also take now as an argument, so they do not move with the clock. The wording comes from
// the text tables passed to each call.
QDateTime at(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

// Durations are in milliseconds: 10:05 to 10:47 is 42 minutes, or 2'520'000. A nullopt stands for
// a value the session does not have.
models::RoomSessionEntity session(std::optional<QDateTime> start, std::optional<QDateTime> end,
                                  std::optional<int> duration)
{
    models::RoomSessionEntity s;
    s.startTs = std::move(start);
    s.endTs = std::move(end);
    s.duration = duration;
    return s;
}

TEST(SessionTexts, LastCallLines)
{
    const QDateTime now = at(2025, 3, 10, 12, 0);
    struct Case {
        models::RoomSessionEntity session;
        QString english;
    };
    // The rows go by calendar day, not by hours elapsed. The third crosses midnight and a year, so
    // both ends carry their dates. With no end the call counts as ongoing; with no start there is
    // no line, even though an end and a duration are given.
    const Case cases[] = {
        {session(at(2025, 3, 10, 10, 5), at(2025, 3, 10, 10, 47), 2'520'000),
         u"Last meeting: today from 10:05 to 10:47"_s},
        {session(at(2025, 3, 9, 10, 5), at(2025, 3, 9, 10, 47), 2'520'000),
         u"Last meeting: yesterday from 10:05 to 10:47"_s},
        {session(at(2024, 12, 31, 23, 30), at(2025, 1, 1, 0, 15), 2'700'000),
         u"Last meeting: 31.12.2024 at 23:30 to 01.01.2025 at 00:15"_s},
        {session(at(2025, 3, 10, 10, 5), std::nullopt, std::nullopt),
         u"The last call is ongoing, started at 10:05"_s},
        {session(std::nullopt, at(2025, 3, 10, 10, 47), 60'000), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(meetings::lastCallText(c.session, now, MeetingDetailsTexts::english), c.english);
}

TEST(SessionTexts, CardLinesRolesAndTimes)
{
    const LocalizedTexts ru(Language::ru);
    // A running session started just after midnight local time is on that local day.
    const QDateTime start = at(2025, 3, 10, 0, 10);
    // The start is handed over in UTC. East of Greenwich 00:10 local can still be 9 March in UTC,
    // so the date must be taken after converting back to local time.
    const auto running = meetings::sessionCardLines(
        session(start.toUTC(), std::nullopt, std::nullopt), MeetingDetailsTexts::russian,
        meetings::MeetingListsTexts::russian, ru);
    EXPECT_EQ(running.headline, u"Уже идет"_s);
    EXPECT_EQ(running.detail, u"Началась в: 10.03.2025"_s);
    // 5400 seconds after the start matches the 5'400'000 ms duration, which reads as 1 hour 30
    // minutes.
    const auto held = meetings::sessionCardLines(session(start, start.addSecs(5400), 5'400'000),
                                                 MeetingDetailsTexts::russian,
                                                 meetings::MeetingListsTexts::russian, ru);
    EXPECT_EQ(held.headline, u"Состоялась: 10.03.2025, 00:10"_s);
    EXPECT_EQ(held.detail, u"1 час 30 минут"_s);

    using P = models::ParticipantPermissions;
    // The right to moderate the room is not enough for the moderator's title; together with
    // modifyPermissions it is.
    EXPECT_EQ(meetings::participantRoleText({P::moderateRoom}, MeetingDetailsTexts::english),
              u"Participant"_s);
    EXPECT_EQ(meetings::participantRoleText({P::modifyPermissions, P::moderateRoom},
                                            MeetingDetailsTexts::english),
              u"Moderator"_s);

    models::RoomRecordModel record;
    // A record with neither time gives an empty text rather than a lone dash.
    EXPECT_EQ(meetings::recordingTimesText(record), QString());
    record.startTs = at(2025, 3, 10, 10, 5);
    record.endTs = at(2025, 3, 10, 10, 47);
    EXPECT_EQ(meetings::recordingTimesText(record), u"10:05\u201310:47"_s);
}

} // namespace
} // namespace kelvara::testing
