#include "base/values/json_form.h"
#include "models/records/room_record_models.h"
#include "models/records/uploaded_log_file.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::models {
namespace {

TEST(RecordsAndLogFileReplies, ReadWithTheirDefaultsAndRequiredKeys)
{
    const auto records = readJsonText<RoomRecordsResponseModel>("{}");
    ASSERT_TRUE(records.has_value());
    EXPECT_TRUE(toRoomRecords(*records).records.isEmpty());

    const auto one = readJsonText<RoomRecordsResponseModel>(
        R"({"roomRecords": [{"recordName": "r", "startTs": "2024-01-01T00:00:00Z", "endTs": null}]})");
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(toRoomRecords(*one).records.value(0).recordName, u"r"_s);
    EXPECT_FALSE(toRoomRecords(*one).records.value(0).endTs.has_value());

    const auto log = readJsonText<UploadedLogFileResponseModel>(
        R"({"filename": "log", "extension": "txt", "createdAt": "2024-01-01T00:00:00Z", "size": 10.0, "url": "u"})");
    ASSERT_TRUE(log.has_value());
    EXPECT_EQ(log->size, 10);
    const auto noUrl = readJsonText<UploadedLogFileResponseModel>(
        R"({"filename": "log", "extension": "txt", "createdAt": "2024-01-01T00:00:00Z", "size": 1})");
    ASSERT_FALSE(noUrl.has_value());
    EXPECT_EQ(noUrl.error().as<JsonFormatFailure>()->message, u"Required keys are missing: url"_s);
}

} // namespace
} // namespace kelvara::models
