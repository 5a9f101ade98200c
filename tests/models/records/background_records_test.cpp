#include "base/values/json_form.h"
#include "models/records/background_models.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::models {
namespace {

TEST(BackgroundsPage, DropsBlurEntriesAndKeepsTheTotal)
{
    const auto reply = readJsonText<GetBackgroundsResponseModel>(R"({"total": 7, "backgrounds": [
        {"id": "42", "url": "https://x/1.png", "isSystem": true, "created_at": "2024-05-01T10:00:00Z"},
        {"id": "43", "isBlur": true},
        {"id": "44", "createdAt": "2024-05-02T10:00:00Z"}]})");
    ASSERT_TRUE(reply.has_value()) << toText(reply.error()).toStdString();
    const auto page = toBackgroundsPage(*reply);
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->total, 7);
    ASSERT_EQ(page->backgrounds.size(), 2);
    const auto &first = std::get<core::BackgroundEntity>(page->backgrounds[0]);
    EXPECT_EQ(first.id, 42);
    EXPECT_TRUE(first.isSystem);
    EXPECT_EQ(first.createdAt, QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC));
    // The protocol's canonical JSON names the field createdAt; its time is kept too.
    EXPECT_EQ(std::get<core::BackgroundEntity>(page->backgrounds[1]).createdAt,
              QDateTime(QDate(2024, 5, 2), QTime(10, 0), Qt::UTC));
    EXPECT_EQ(
        toJson(page->backgrounds[0]).dump(),
        R"({"id":42,"previewUrl":null,"url":"https://x/1.png","isSystem":true,"selected":false,"createdAt":"2024-05-01T10:00:00.000Z","type":"entity"})");
}

TEST(BackgroundsPage, FailsOnANonDecimalIdOrBadDate)
{
    BackgroundModel badId;
    badId.id = u"12a"_s;
    const auto page = toBackgroundsPage({1, {badId}});
    ASSERT_FALSE(page.has_value());
    EXPECT_EQ(page.error().as<JsonFormatFailure>()->key, u"id"_s);
    EXPECT_FALSE(
        readJsonText<BackgroundModel>(R"({"id": "1", "created_at": "yesterday"})").has_value());
    EXPECT_FALSE(readJsonText<BackgroundModel>(R"({"url": "u"})").has_value());
    EXPECT_EQ(toJson(GetBackgroundsRequestModel{}).dump(), R"({"offset":0,"limit":100})");
}

} // namespace
} // namespace kelvara::models
