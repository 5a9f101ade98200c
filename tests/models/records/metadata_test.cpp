#include "base/values/json_form.h"
#include "models/records/participant_meta.h"
#include "models/records/room_meta.h"
#include "models/records/room_records.h"
#include "models/records/uuid.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kelvara::models {
namespace {

using P = ParticipantPermissions;

TEST(PollTargetGroupFromPermissions, ModeratorsAllSpeakersBothOthersListeners)
{
    const std::pair<PermissionList, PollTargetGroup> cases[] = {
        {{P::moderateRoom}, PollTargetGroup::all},
        {{P::modifyPermissions, P::shareAudio}, PollTargetGroup::all},
        {{P::shareVideo}, PollTargetGroup::listenersAndSpeakers},
        {{P::sendChat, P::shareAudio}, PollTargetGroup::listenersAndSpeakers},
        {{P::sendChat}, PollTargetGroup::listeners},
        {{}, PollTargetGroup::listeners},
    };
    for (const auto &[permissions, group] : cases)
        EXPECT_EQ(pollTargetGroupFromPermissions(permissions), group)
            << toText(permissions).toStdString();
}

TEST(ParticipantMetaJson, DefaultsMissingKeysAndReadsWireNames)
{
    const auto empty = readJsonText<ParticipantMetaModel>("{}");
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(*empty, ParticipantMetaModel{});

    const auto read = readJsonText<ParticipantMetaModel>(R"({
        "displayName": "Ann", "phone": "+70000000000", "deviceType": "SOMETHING_NEW",
        "handRaisedTS": 1700000000.9, "guest": true,
        "permissions": ["ROOM_PERMISSION_CALL_DATA_ACCESS", "ROOM_PERMISSION_SHARE_AUDIO"]})");
    ASSERT_TRUE(read.has_value()) << toText(read.error()).toStdString();
    EXPECT_EQ(read->deviceType, ParticipantDeviceType::unspecified);
    EXPECT_EQ(read->handRaisedTS, 1700000000);
    EXPECT_EQ(read->permissions, (PermissionList{P::dataAccess, P::shareAudio}));

    const ParticipantMeta meta = toParticipantMeta(*read);
    EXPECT_EQ(meta.deviceType, ParticipantDeviceType::unspecified);
    EXPECT_TRUE(meta.guest);
    EXPECT_NE(meta, copyWith(meta, &ParticipantMeta::guest, false));
    EXPECT_FALSE(toText(meta).contains(u"+70000000000"_s)) << "phone numbers print masked";
    EXPECT_FALSE(ParticipantMeta{}.deviceType.has_value());

    const auto unknownPermission =
        readJsonText<ParticipantMetaModel>(R"({"permissions": ["ROOM_PERMISSION_FLY"]})");
    ASSERT_FALSE(unknownPermission.has_value());
    EXPECT_EQ(unknownPermission.error().as<JsonFormatFailure>()->key, u"permissions.[0]"_s);
}

TEST(RoomMetaJson, RequiresItsFiveKeysAndMapsToTheDomainRecord)
{
    const auto missing = readJsonText<RoomMetaModel>(R"({"ownerId": "u1", "title": "Daily"})");
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().as<JsonFormatFailure>()->message,
              u"Required keys are missing: startTS, roomType, roomPrivacy, permanent"_s);

    const auto model = readJsonText<RoomMetaModel>(R"({
        "ownerId": "u1", "roomType": "ROOM_TYPE_FUTURE", "roomPrivacy": "ROOM_PRIVACY_ZQ_AUTH",
        "permanent": true, "startTS": 0, "recordStartTS": 1700000000,
        "subRooms": [{"roomId": "b", "title": "B", "isModeratorCalled": false},
                     {"roomId": "a", "title": "A", "isModeratorCalled": true}]})");
    ASSERT_TRUE(model.has_value()) << toText(model.error()).toStdString();
    EXPECT_EQ(model->roomType, RoomType::unspecified);

    const FailureOr<RoomMeta> meta = toRoomMeta(*model);
    ASSERT_TRUE(meta.has_value());
    EXPECT_EQ(meta->startTS, 0);
    EXPECT_EQ(meta->startDate, QDateTime::fromMSecsSinceEpoch(0, Qt::LocalTime));
    EXPECT_EQ(meta->startDate.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(meta->recordStartTS, 1700000000);
    ASSERT_EQ(meta->subRooms.size(), 2);
    EXPECT_EQ(meta->subRooms[0], (SubRoomMeta{u"b"_s, u"B"_s, false}));
    EXPECT_EQ(meta->subRooms[1], (SubRoomMeta{u"a"_s, u"A"_s, true}));

    const auto badSubRoom = readJsonText<RoomMetaModel>(R"({"ownerId": "u1",
        "roomType": "ROOM_TYPE_WEBINAR", "roomPrivacy": "ROOM_PRIVACY_FREE", "permanent": false,
        "startTS": 5, "subRooms": [{"roomId": "b", "title": "B"}]})");
    ASSERT_FALSE(badSubRoom.has_value());
    EXPECT_EQ(badSubRoom.error().as<JsonFormatFailure>()->typeName, u"SubRoomMeta"_s);
}

TEST(RoomMetaDates, OutOfRangeStartFailsInsteadOfWrapping)
{
    EXPECT_TRUE(dateTimeFromEpochSeconds(8'640'000'000'000).has_value());
    EXPECT_EQ(dateTimeFromEpochSeconds(8'640'000'000'001),
              FailureOr<QDateTime>(failureOf(OutOfRangeFailure{})));
    RoomMetaModel model;
    model.startTS = std::numeric_limits<qint64>::max();
    EXPECT_FALSE(toRoomMeta(model).has_value());
}

TEST(NewUuidV4, HasTheVersionAndVariantDigitsAndIsFresh)
{
    const QRegularExpression form(
        u"^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"_s);
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QString uuid = newUuidV4();
        EXPECT_TRUE(form.match(uuid).hasMatch()) << uuid.toStdString();
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 200);
    const RoomReactionPayload payload{u"Ann"_s, ReactionType::clap, 0.5};
    EXPECT_NE(newRoomReactionEntity(payload).id, newRoomReactionEntity(payload).id);
}

} // namespace
} // namespace kelvara::models
