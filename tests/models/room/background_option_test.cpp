#include "base/values/json_form.h"
#include "core/settings/app_config_state.h"
#include "core/settings/background_option.h"

#include "models/json_test_helpers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kelvara;
using namespace kelvara::core;

namespace {

const BackgroundEntity kPicture{.id = 7,
                                .previewUrl = u"https://bg.test/7s.png"_s,
                                .url = u"https://bg.test/7.png"_s,
                                .isSystem = true,
                                .selected = false,
                                .createdAt = QDateTime(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC)};

TEST(BackgroundOptionValues, CasesNeverEqualEachOtherAndEntitiesCompareEveryField)
{
    EXPECT_NE(BackgroundOption(BackgroundNone{0}), BackgroundOption(BackgroundBlur{0}));
    EXPECT_EQ(BackgroundOption(kPicture), BackgroundOption(kPicture));
    EXPECT_NE(BackgroundOption(kPicture),
              BackgroundOption(copyWith(kPicture, &BackgroundEntity::selected, true)));
    EXPECT_EQ(toText(BackgroundOption(BackgroundNone{0})), u"BackgroundOption.none(id: 0)"_s);

    AppConfigState a;
    a.virtualBackgrounds = {BackgroundBlur{}, kPicture};
    AppConfigState b = a;
    b.virtualBackgrounds = {kPicture, BackgroundBlur{}};
    EXPECT_NE(a, b);
}

struct RoundTrip {
    BackgroundOption option;
    const char *json;
};

TEST(BackgroundOptionJson, EveryCaseWritesItsTypeLastAndReadsBack)
{
    const RoundTrip cases[] = {
        {BackgroundNone{0}, R"({"id":0,"type":"none"})"},
        {BackgroundBlur{}, R"({"id":1,"type":"blur"})"},
        {BackgroundAdd{}, R"({"id":-1,"type":"add"})"},
        {BackgroundLoading{12}, R"({"id":12,"type":"loading"})"},
        {kPicture,
         R"({"id":7,"previewUrl":"https://bg.test/7s.png","url":"https://bg.test/7.png",)"
         R"("isSystem":true,"selected":false,"createdAt":"2026-05-01T12:00:00.000Z","type":"entity"})"},
        {BackgroundEntity{3, std::nullopt, std::nullopt, false, false, std::nullopt},
         R"({"id":3,"previewUrl":null,"url":null,"isSystem":false,)"
         R"("selected":false,"createdAt":null,"type":"entity"})"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(toJson(c.option).dump(), c.json);
        const auto read = readJson<BackgroundOption>(Json::parse(c.json));
        ASSERT_TRUE(read.has_value()) << c.json;
        EXPECT_EQ(*read, c.option) << c.json;
    }
}

TEST(BackgroundOptionJson, AMissingOrUnknownTypeNamesTheKeyAndTheUnion)
{
    const std::pair<const char *, QString> cases[] = {
        {R"({"id": 1})", u"Invalid union type null!"_s},
        {R"({"id": 1, "type": 5})", u"Invalid union type \"5\"!"_s},
        {R"({"id": 1, "type": "image"})", u"Invalid union type \"image\"!"_s},
    };
    for (const auto &[json, message] : cases) {
        const auto read = readJson<BackgroundOption>(Json::parse(json));
        ASSERT_FALSE(read.has_value()) << json;
        const auto *format = read.error().as<JsonFormatFailure>();
        ASSERT_NE(format, nullptr) << json;
        EXPECT_EQ(format->message, message) << json;
        EXPECT_EQ(format->key, u"type"_s);
        EXPECT_EQ(format->typeName, u"BackgroundOption"_s);
    }
}

} // namespace
