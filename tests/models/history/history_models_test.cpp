// History, planning and session pages read from their proto3 JSON replies.
#include "models/history/history_mappers.h"
#include "models/history/room_sessions_reader.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::models {
namespace {

Json parse(const char *text)
{
    return Json::parse(text);
}

TEST(HistoryModels, PlannedTotalsReadFromTheirDecimalText)
{
    struct Row {
        const char *json;
        qint64 total;
    };
    const Row rows[] = {
        {R"({"total":"12","plannedRooms":[{"roomId":"r1"}]})", 12},
        {R"({"total":"twelve"})", 0},
        {R"({"total":"abc"})", 0},
        {R"({})", 0},
        // Past what a list's count holds: the largest count, not a wrapped one.
        {R"({"total":"99999999999"})", 2147483647},
        {R"({"total":"-5"})", 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.json);
        auto model = readJson<RoomPlannedResponseModel>(parse(row.json));
        ASSERT_TRUE(model.has_value());
        EXPECT_EQ(toRoomPlannedPage(*model).total, row.total);
    }
    auto page = toRoomPlannedPage(*readJson<RoomPlannedResponseModel>(
        parse(R"({"total":"1","plannedRooms":[{"roomId":"r1","nextScheduledDate":"bad"}]})")));
    ASSERT_EQ(page.plannedRooms.size(), 1);
    EXPECT_FALSE(page.plannedRooms[0].nextScheduledDate.has_value());
    EXPECT_FALSE(page.plannedRooms[0].isSelected);
}

TEST(HistoryModels, HistoryRowsAndTheirReadRules)
{
    auto history = readJson<RoomHistoryResponseModel>(parse(R"({"total":3,"history":[
        {"roomId":"r1","ownerId":"o","roomType":"ROOM_TYPE_WEBINAR","lastVisited":"2026-01-02T10:00:00Z","favorite":true},
        {"roomId":"r2","ownerId":"o","lastVisited":"yesterday"}]})"));
    ASSERT_TRUE(history.has_value()) << toText(history.error()).toStdString();
    const RoomPageEntity page = toHistoryRoomsPage(*history);
    EXPECT_EQ(page.total, 3);
    ASSERT_EQ(page.rooms.size(), 2);
    EXPECT_EQ(page.rooms[0].roomType, RoomType::webinar);
    EXPECT_EQ(page.rooms[0].lastVisited, QDateTime(QDate(2026, 1, 2), QTime(10, 0), Qt::UTC));
    EXPECT_EQ(page.rooms[0].isFavorite, true);
    EXPECT_EQ(page.rooms[0].title, u""_s);
    EXPECT_FALSE(page.rooms[1].roomType.has_value());
    EXPECT_FALSE(page.rooms[1].lastVisited.has_value()); // not a date: no date, no failure
    EXPECT_EQ(page.rooms[1].duration, 0);

    // A value the client does not know reads as unspecified; a row without its ids fails.
    const auto unknown = readJson<RoomItemModel>(parse(
        R"({"roomId":"r","ownerId":"o","roomType":"ROOM_TYPE_HUGE","roomPrivacy":"ROOM_PRIVACY_NEW"})"));
    ASSERT_TRUE(unknown.has_value()) << toText(unknown.error()).toStdString();
    EXPECT_EQ(unknown->roomType, RoomType::unspecified);
    EXPECT_EQ(unknown->roomPrivacy, RoomPrivacy::unspecified);
    EXPECT_FALSE(readJson<RoomItemModel>(parse(R"({"ownerId":"o"})")));
    EXPECT_FALSE(readJson<RoomItemModel>(parse(R"({"roomId":"r"})")));

    auto favourites = readJson<RoomFavouriteResponseModel>(parse("{}"));
    ASSERT_TRUE(favourites.has_value());
    EXPECT_EQ(toFavouriteRoomsPage(*favourites), RoomPageEntity{});
}

TEST(HistoryModels, SessionsPageFromAReplyWithOmittedCounts)
{
    auto page = readRoomSessionsPage(parse(R"({"room":{"roomId":"r","ownerId":"o","permanent":true},
        "sessions":[{"roomId":"r","roomSid":"s1","startTs":"2026-01-02T10:00:00Z",
                     "participants":[{"userId":"u1","displayName":"Ann"}]},
                    {"roomId":"r","roomSid":"s2","totalUsers":4}]})"));
    ASSERT_TRUE(page.has_value()) << toText(page.error()).toStdString();
    EXPECT_EQ(page->totalSessions, 0);
    EXPECT_EQ(page->room.isPermanent, true);
    ASSERT_EQ(page->sessions.size(), 2);
    EXPECT_EQ(page->sessions[0].totalUsers, 0);
    EXPECT_EQ(page->sessions[0].participants[0].displayName, u"Ann"_s);
    EXPECT_TRUE(page->sessions[0].startTs.has_value());
    EXPECT_EQ(page->sessions[1].totalUsers, 4);
    EXPECT_FALSE(readRoomSessionsPage(parse(R"({"sessions":[]})")).has_value()); // no room
}

TEST(HistoryModels, SessionParticipantsKeepTheirPermissions)
{
    auto model = readJson<RoomParticipantsResponseModel>(parse(R"({"users":[
        {"userId":"u1","displayName":"Ann","userPermissions":["ROOM_PERMISSION_SHARE_AUDIO"]}],"total":1})"));
    ASSERT_TRUE(model.has_value());
    const auto page = toRoomParticipantsPage(*model);
    ASSERT_EQ(page.users.size(), 1);
    EXPECT_EQ(page.users[0].permissions,
              QList<ParticipantPermissions>{ParticipantPermissions::shareAudio});
    EXPECT_FALSE(readJson<RoomParticipantsResponseModel>(parse(R"({"users":[
        {"userId":"u1","displayName":"Ann","userPermissions":["ROOM_PERMISSION_FLY"]}]})")));
}

TEST(HistoryModels, ASessionParticipantLeavesItsPictureOutOfItsPropertyList)
{
    const RoomSessionParticipantEntity ann{u"u1"_s, u"Ann"_s, u"a.png"_s, {}};
    const RoomSessionParticipantEntity newPicture{u"u1"_s, u"Ann"_s, u"b.png"_s, {}};
    EXPECT_EQ(ann, newPicture);
    EXPECT_EQ(qHash(ann), qHash(newPicture));
    EXPECT_NE(ann, (RoomSessionParticipantEntity{u"u1"_s, u"Anna"_s, u"a.png"_s, {}}));
    EXPECT_NE(ann, (RoomSessionParticipantEntity{u"u2"_s, u"Ann"_s, u"a.png"_s, {}}));
    EXPECT_TRUE(toText(ann).contains(u"avatarUrl: a.png"_s)); // still printed
}

} // namespace
} // namespace kelvara::models
