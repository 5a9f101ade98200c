#include "base/values/json_form.h"
#include "core/settings/app_config_state.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::core {
namespace {

const AppConfigState kInitial = initialAppConfigState(u"en_GB"_s);

DecodedState<AppConfigState> read(const Json &json)
{
    auto decoded = readAppConfigState(json, kInitial);
    EXPECT_TRUE(decoded.has_value());
    return decoded ? *decoded : DecodedState<AppConfigState>{kInitial, {u"no object"_s}};
}

TEST(AppConfigJson, WritesTheStoredKeysInOrderWithPlainNestedForms)
{
    const Json json = toJson(kInitial);
    std::vector<std::string> keys;
    for (const auto &[key, value] : json.items())
        keys.push_back(key);
    const std::vector<std::string> expected{"videoOutputQuality",
                                            "lightBgImageModel",
                                            "darkBgImageModel",
                                            "appLocale",
                                            "themeMode",
                                            "roomLayoutType",
                                            "hideFeedbackPage",
                                            "isReactionsRainVisible",
                                            "isReactionsMenuVisible",
                                            "notificationsEnabled",
                                            "micSpaceKeyEnabled",
                                            "isSaveTraffic",
                                            "isAgreeWithNewTermsOfUse",
                                            "isMicEnabled",
                                            "isCameraEnabled",
                                            "leaveRoomWhenEveryoneLeft",
                                            "autoHideRoomBottomBar",
                                            "isAnimatedReactionsEnabled",
                                            "confirmWhenLeavingRoom",
                                            "virtualBackgrounds",
                                            "selectedBgOption"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(json["videoOutputQuality"], "p1080");
    EXPECT_EQ(
        json["lightBgImageModel"].dump(),
        R"({"bgPath":"assets/background/desktop/light/bg_default_light.svg","shouldRepeat":true,"xBlurIntensity":null,"yBlurIntensity":null})");
    EXPECT_EQ(json["appLocale"].dump(), R"({"languageCode":"en","countryCode":""})");
    EXPECT_EQ(json["selectedBgOption"].dump(), R"({"id":0,"type":"none"})");
}

TEST(AppConfigJson, RoundTripsEveryField)
{
    AppConfigState state = kInitial;
    state.videoOutputQuality = VideoOutputQuality::p360;
    state.themeMode = ThemeMode::dark;
    state.roomLayoutType = RoomLayoutType::galleryExtended;
    state.isMicEnabled = true;
    state.appLocale = {u"ru"_s, u"RU"_s};
    state.darkBgImageModel.xBlurIntensity = 2.5;
    state.virtualBackgrounds = {
        BackgroundEntity{.id = 42,
                         .previewUrl = u"https://p/42"_s,
                         .url = std::nullopt,
                         .isSystem = true,
                         .selected = false,
                         .createdAt = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC)}};
    state.selectedBgOption = BackgroundBlur{};
    state.backgroundsStatus = RequestLoading{}; // not stored: initial again after a read
    const auto decoded = read(toJson(state));
    EXPECT_TRUE(decoded.problems.isEmpty()) << decoded.problems.join(u'\n').toStdString();
    EXPECT_EQ(decoded.state,
              copyWith(state, &AppConfigState::backgroundsStatus, RequestStatus(RequestInitial{})));
}

TEST(AppConfigJson, AbsentFieldsTakeTheirDefaults)
{
    const Json stored = {{"lightBgImageModel", toJson(defaultLightBackground())},
                         {"darkBgImageModel", toJson(defaultDarkBackground())},
                         {"appLocale", {{"languageCode", "ru"}}},
                         {"isMicEnabled", nullptr}};
    const auto decoded = read(stored);
    EXPECT_TRUE(decoded.problems.isEmpty());
    AppConfigState expected = kInitial;
    expected.appLocale = {u"ru"_s, {}};
    EXPECT_EQ(decoded.state, expected);
}

TEST(AppConfigJson, ABadFieldFallsBackAloneAndIsReported)
{
    Json stored = toJson(kInitial);
    stored["videoOutputQuality"] = "p4k";
    stored["isCameraEnabled"] = "yes";
    stored["themeMode"] = "dark";
    const auto decoded = read(stored);
    EXPECT_EQ(decoded.problems.size(), 2);
    EXPECT_EQ(decoded.state.videoOutputQuality, VideoOutputQuality::p1080);
    EXPECT_FALSE(decoded.state.isCameraEnabled);
    EXPECT_EQ(decoded.state.themeMode, ThemeMode::dark); // the good fields are kept
}

struct OptionCase {
    const char *json;
    std::optional<BackgroundOption> expected; // nothing: the read fails
};

TEST(BackgroundOptionJson, CasesAndTheirFixedIds)
{
    const OptionCase cases[] = {
        {R"({"type": "blur"})", BackgroundBlur{1}},
        {R"({"type": "loading"})", BackgroundLoading{-2}},
        {R"({"type": "add", "id": -1})", BackgroundAdd{-1}},
        {R"({"type": "none", "id": 7.9})", BackgroundNone{7}},
        {R"({"type": "entity", "id": 5})", BackgroundEntity{.id = 5,
                                                            .previewUrl = std::nullopt,
                                                            .url = std::nullopt,
                                                            .isSystem = false,
                                                            .selected = false,
                                                            .createdAt = std::nullopt}},
        {R"({"type": "entity"})", std::nullopt},
        {R"({"type": "Blur"})", std::nullopt},
        {R"({"id": 1})", std::nullopt},
    };
    for (const auto &c : cases) {
        const auto read = readJson<BackgroundOption>(Json::parse(c.json));
        if (c.expected) {
            ASSERT_TRUE(read.has_value()) << c.json;
            EXPECT_EQ(*read, *c.expected) << c.json;
        } else {
            EXPECT_FALSE(read.has_value()) << c.json;
        }
    }
    const auto invalid = readJson<BackgroundOption>(Json::parse(R"({"type": "Blur"})"));
    EXPECT_EQ(invalid.error().as<JsonFormatFailure>()->message, u"Invalid union type \"Blur\"!"_s);
}

TEST(BackgroundOptionJson, StoredVirtualBackgroundsAreEntitiesWhateverTheirType)
{
    Json stored = toJson(kInitial);
    stored["virtualBackgrounds"] = Json::parse(R"([{"type": "none", "id": 3}])");
    EXPECT_EQ(read(stored).state.virtualBackgrounds,
              (QList<BackgroundOption>{BackgroundEntity{.id = 3,
                                                        .previewUrl = std::nullopt,
                                                        .url = std::nullopt,
                                                        .isSystem = false,
                                                        .selected = false,
                                                        .createdAt = std::nullopt}}));
    stored["virtualBackgrounds"] = Json::parse(R"([{"type": "none"}])"); // id still required
    EXPECT_TRUE(read(stored).state.virtualBackgrounds.isEmpty());
}

TEST(AppLocaleTest, InitialLanguageFromThePlatformLocale)
{
    const std::pair<const char *, const char *> cases[] = {
        {"de_DE", "ru"},   {"en_US", "en"}, {"en", "en"}, {"ru_RU", "ru"},
        {"english", "ru"}, {"en-US", "ru"}, {"", "ru"},   {"C", "ru"},
    };
    for (const auto &[platform, language] : cases) {
        EXPECT_EQ(defaultAppLocale(QString::fromLatin1(platform)),
                  (AppLocale{QString::fromLatin1(language), {}}))
            << platform;
    }
}

TEST(AppLocaleTest, WritesCanonicalSubtagsAndReadsAMissingCountryAsEmpty)
{
    EXPECT_EQ(toJson(AppLocale{u"iw"_s, u"BU"_s}).dump(),
              R"({"languageCode":"he","countryCode":"MM"})");
    EXPECT_EQ(readJson<AppLocale>(Json::parse(R"({"languageCode": "en"})")),
              (AppLocale{u"en"_s, {}}));
    EXPECT_FALSE(readJson<AppLocale>(Json::parse(R"({"countryCode": "US"})")).has_value());
}

} // namespace
} // namespace kelvara::core
