/*
 * Pins the exact English and Russian wording of three kinds of text: how long ago an alert came,
 * what happened, and the role shown for a participant. The functions under test get their language
 * as an argument, and the age also gets the current time, so the tests set neither a clock nor a
 * locale.
 */
#include "features/meeting_session/domain/alert_texts.h"
#include "features/meeting_session/domain/moderation/participant_role_label.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

using models::AlertType;
using RoomPermission = models::ParticipantPermissions;
using models::RoomType;

// Ages are cut down to whole units, not rounded: 119 minutes and 59,999 ms is still 1 hour, and
// 59,999 ms is not yet a minute. Hours are the largest unit, so two days and two hours read as 50
// hours.
TEST(AlertRelativeTimeText, MinutesThenHoursWithTheRussianPluralForms)
{
    constexpr qint64 kMinute = 60'000;
    constexpr qint64 kHour = 60 * kMinute;
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000, Qt::UTC);
    const struct {
        qint64 agoMs;
        QString english, russian;
    } cases[] = {
        {-5'000, u"Just now"_s, u"Только что"_s}, // a clock behind the sender's
        {0, u"Just now"_s, u"Только что"_s},
        {59'999, u"Just now"_s, u"Только что"_s},
        {kMinute, u"1 minutes ago"_s, u"1 мин. назад"_s},
        {59 * kMinute, u"59 minutes ago"_s, u"59 мин. назад"_s},
        {kHour, u"1 hour ago"_s, u"1 час назад"_s},
        {119 * kMinute + 59'999, u"1 hour ago"_s, u"1 час назад"_s},
        {2 * kHour, u"2 hours ago"_s, u"2 часа назад"_s},
        {5 * kHour - 1, u"4 hours ago"_s, u"4 часа назад"_s},
        {5 * kHour, u"5 hours ago"_s, u"5 часов назад"_s},
        {21 * kHour, u"21 hours ago"_s, u"21 часов назад"_s},
        {50 * kHour, u"50 hours ago"_s, u"50 часов назад"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.agoMs);
        // A negative age puts the stamp after now: -5,000 gives one five seconds ahead.
        const qint64 stamp = now.toMSecsSinceEpoch() - c.agoMs;
        EXPECT_EQ(alertRelativeTimeText(stamp, now, Language::en), c.english);
        EXPECT_EQ(alertRelativeTimeText(stamp, now, Language::ru), c.russian);
    }
}

TEST(AlertEventText, EachKindInBothLanguages)
{
    // The text is chosen by kind and language alone; the person isn't passed in, so it says "User"
    // and no name.
    EXPECT_EQ(alertEventText(AlertType::join, Language::en), u"User joined the meeting"_s);
    EXPECT_EQ(alertEventText(AlertType::joinWaitingRoom, Language::en),
              u"User joined the waiting room"_s);
    EXPECT_EQ(alertEventText(AlertType::leave, Language::ru), u"Пользователь покинул встречу"_s);
    EXPECT_EQ(alertEventText(AlertType::raiseHand, Language::ru), u"Пользователь поднял руку"_s);
}

// Outside an allOnScreen room, shareAudio separates Speaker from Listener; inside it, both are
// Participant. An unspecified room is treated like a webinar here, not like allOnScreen.
TEST(ParticipantRoleLabel, ModeratorFirstThenTheRoomTypeThenWhatTheyMayShare)
{
    const models::PermissionList moderator{RoomPermission::modifyPermissions,
                                           RoomPermission::moderateRoom};
    const models::PermissionList speaker{RoomPermission::shareAudio};
    // moderateRoom without modifyPermissions doesn't make a moderator, and with no shareAudio
    // either this list ends at Listener.
    const models::PermissionList halfModerator{RoomPermission::moderateRoom};
    const struct {
        models::PermissionList permissions;
        RoomType room;
        QString english, russian;
    } cases[] = {
        {moderator, RoomType::allOnScreen, u"Moderator"_s, u"Модератор"_s},
        {moderator, RoomType::webinar, u"Moderator"_s, u"Модератор"_s},
        {{}, RoomType::allOnScreen, u"Participant"_s, u"Участник"_s},
        {speaker, RoomType::allOnScreen, u"Participant"_s, u"Участник"_s},
        {speaker, RoomType::webinar, u"Speaker"_s, u"Докладчик"_s},
        {{}, RoomType::webinar, u"Listener"_s, u"Слушатель"_s},
        {halfModerator, RoomType::unspecified, u"Listener"_s, u"Слушатель"_s},
    };
    for (const auto &c : cases) {
        models::ParticipantMeta meta;
        meta.permissions = c.permissions;
        SCOPED_TRACE(c.english.toStdString());
        EXPECT_EQ(participantRoleLabel(meta, c.room, Language::en), c.english);
        EXPECT_EQ(participantRoleLabel(meta, c.room, Language::ru), c.russian);
    }
}

} // namespace
} // namespace kelvara::room
