#include "base/values/json_form.h"
#include "core/settings/app_config_cubit.h"

#include <QDir>
#include <QTemporaryDir>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::core {
namespace {

class AppConfigCubitTest : public ::testing::Test {
protected:
    std::shared_ptr<PersistedStateStorage> storage()
    {
        auto built = QCoro::waitFor(PersistedStateStorage::build(m_worker, m_dir.path()));
        EXPECT_TRUE(built.has_value());
        return *built;
    }
    std::unique_ptr<AppConfigCubit> cubit()
    {
        return std::make_unique<AppConfigCubit>(storage(), kInitial);
    }
    // The entry as the next start will read it, once every write has landed.
    std::optional<Json> storedSettings()
    {
        m_worker->run([] {}).waitForFinished();
        const auto entry = storage()->readStoredStateMap(AppConfigCubit::kEntryKey);
        if (!entry || !entry->contains("app_config_state"))
            return std::nullopt;
        return (*entry)["app_config_state"];
    }
    void store(const Json &entry)
    {
        QCoro::waitFor(storage()->persistStateEntry(AppConfigCubit::kEntryKey, entry));
    }

    const AppConfigState kInitial = initialAppConfigState(u"ru_RU"_s);
    QTemporaryDir m_dir;
    std::shared_ptr<SerialWorker> m_worker = std::make_shared<SerialWorker>(u"test-storage"_s);
};

TEST_F(AppConfigCubitTest, AFirstRunStoresTheInitialSettingsAtOnce)
{
    auto settings = cubit();
    EXPECT_EQ(settings->state(), kInitial);
    EXPECT_EQ(storedSettings(), toJson(kInitial));
}

TEST_F(AppConfigCubitTest, ChangesAreRestoredAtTheNextStart)
{
    {
        auto settings = cubit();
        settings->change(copyWith(settings->state(), &AppConfigState::themeMode, ThemeMode::dark));
    }
    EXPECT_EQ(cubit()->state().themeMode, ThemeMode::dark);
}

TEST_F(AppConfigCubitTest, ABrokenFieldIsKeptAsideAndOnlyItFallsBack)
{
    Json stored = toJson(copyWith(kInitial, &AppConfigState::isMicEnabled, true));
    stored["videoOutputQuality"] = "p4k";
    store({{"app_config_state", stored}});

    auto settings = cubit();
    EXPECT_TRUE(settings->state().isMicEnabled);
    EXPECT_EQ(settings->state().videoOutputQuality, VideoOutputQuality::p1080);
    EXPECT_EQ(storedSettings().value_or(Json{})["videoOutputQuality"], "p1080");
    EXPECT_TRUE(
        QFile::exists(m_dir.filePath(u"persisted_state.json.AppConfigCubit.broken.json"_s)));
}

TEST_F(AppConfigCubitTest, AnEntryWithoutSettingsRestoresTheInitialOnes)
{
    store({{"authState", "elsewhere"}});
    EXPECT_EQ(cubit()->state(), kInitial);
    EXPECT_EQ(storedSettings(), toJson(kInitial));
}

TEST_F(AppConfigCubitTest, SaveTrafficLastsOnlyUntilTheStoredSettingsAreRestored)
{
    auto settings = cubit();
    settings->change(copyWith(settings->state(), &AppConfigState::isSaveTraffic, true),
                     /*persist=*/false);
    settings->change(
        copyWith(settings->state(), &AppConfigState::roomLayoutType, RoomLayoutType::gallery),
        /*persist=*/false);
    EXPECT_TRUE(settings->state().isSaveTraffic);
    EXPECT_EQ(storedSettings().value_or(Json{})["isSaveTraffic"], false);

    settings->appConfigStart(); // the meeting screen goes
    EXPECT_FALSE(settings->state().isSaveTraffic);
    EXPECT_EQ(settings->state().roomLayoutType, RoomLayoutType::speaker);

    settings->change(copyWith(settings->state(), &AppConfigState::isSaveTraffic, true), false);
    settings->change(copyWith(settings->state(), &AppConfigState::isMicEnabled, true));
    // The next persisting setter writes all.
    EXPECT_EQ(storedSettings().value_or(Json{})["isSaveTraffic"], true);
}

TEST_F(AppConfigCubitTest, ViewTogglesLogAndKeepInMemoryOnlyWithoutPersist)
{
    QStringList logged;
    {
        auto settings = cubit();
        settings->setLog([&](AppConfigCubit::LogRecord, const QString &text) { logged << text; });
        settings->changeRoomLayoutType(RoomLayoutType::gallery, false);
        settings->toggleReactionsMenuVisibility(false);
        EXPECT_EQ(settings->state().roomLayoutType, RoomLayoutType::gallery);
        EXPECT_FALSE(settings->state().isReactionsMenuVisible);
        EXPECT_EQ(storedSettings(), toJson(kInitial)) << "nothing written without persist";
        settings->changeRoomLayoutType(RoomLayoutType::speaker, false);
        settings->toggleNotifications();
        EXPECT_FALSE(settings->state().notificationsEnabled);
    }
    EXPECT_EQ(logged, (QStringList{u"Room layout type changed to gallery"_s,
                                   u"Reactions menu visibility toggled to false"_s,
                                   u"Room layout type changed to speaker"_s,
                                   u"Notifications toggled to false"_s}));
    const AppConfigState restored = cubit()->state();
    EXPECT_EQ(restored.roomLayoutType, kInitial.roomLayoutType);
    EXPECT_FALSE(restored.notificationsEnabled) << "the notifications switch persists";
}

// One row a setting: the operation, the stored key and value it leads to, and its record.
TEST_F(AppConfigCubitTest, EverySettingChangesItsFieldLogsAndIsStored)
{
    using Record = AppConfigCubit::LogRecord;
    struct Row {
        const char *key;
        std::function<void(AppConfigCubit &)> run;
        Json stored;
        std::optional<Record> record;
        QString text;
    };
    BackgroundImageModel dark;
    dark.bgPath = u"assets/background/desktop/dark/bg_dark_1.svg"_s;
    BackgroundImageModel light;
    light.bgPath = u"assets/background/desktop/light/bg_light_2.svg"_s;
    const std::vector<Row> rows = {
        {"appLocale",
         [](auto &c) {
             c.setAppLocale({u"en"_s, {}});
         },
         Json{{"languageCode", "en"}, {"countryCode", ""}}, Record::localeChanged,
         u"Locale changed to en"_s},
        {"roomLayoutType", [](auto &c) { c.changeRoomLayoutType(RoomLayoutType::galleryExtended); },
         "galleryExtended", Record::layoutChanged,
         u"Room layout type changed to galleryExtended"_s},
        {"isAnimatedReactionsEnabled", [](auto &c) { c.toggleAnimatedReactions(); }, false,
         Record::toggleAnimatedReactions, u"Animated reactions enabled toggled to false"_s},
        {"isReactionsRainVisible", [](auto &c) { c.toggleReactionsRainVisibility(); }, false,
         Record::toggleReactionsRain, u"Reactions rain visibility toggled to false"_s},
        {"isReactionsMenuVisible", [](auto &c) { c.toggleReactionsMenuVisibility(); }, false,
         Record::toggleReactionsMenu, u"Reactions menu visibility toggled to false"_s},
        {"autoHideRoomBottomBar", [](auto &c) { c.toggleAutoHideRoomBottomBar(true); }, true,
         Record::autoHideRoomBottomBar, u"Auto-hide room bottom bar toggled to true"_s},
        {"leaveRoomWhenEveryoneLeft", [](auto &c) { c.toggleLeaveRoomWhenEveryoneLeft(); }, true,
         Record::leaveRoomWhenEveryoneLeft, u"Leave room when everyone left toggled to true"_s},
        {"hideFeedbackPage", [](auto &c) { c.toggleHideFeedbackPage(); }, true,
         Record::hideFeedbackPage, u"Hide feedback page toggled to true"_s},
        {"confirmWhenLeavingRoom", [](auto &c) { c.toggleConfirmWhenLeavingRoom(); }, true,
         Record::toggleConfirmLeaving, u"Confirm when leaving room toggled to true"_s},
        {"micSpaceKeyEnabled", [](auto &c) { c.toggleMicSpaceKey(true); }, false,
         Record::toggleMicWithSpaceKey, u"Microphone toggled with space key to false"_s},
        {"isMicEnabled", [](auto &c) { c.toggleMicEnabledOnEntry(); }, true, std::nullopt, {}},
        {"isCameraEnabled",
         [](auto &c) { c.toggleCameraEnabledOnEntry(); },
         true,
         std::nullopt,
         {}},
        {"videoOutputQuality",
         [](auto &c) { c.setOutputVideoQuality(VideoOutputQuality::p720, true); }, "p720",
         Record::videoQualityChanged, u"Video output quality set to VideoOutputQuality.p720"_s},
        {"themeMode", [](auto &c) { c.setThemeMode(ThemeMode::dark); }, "dark", Record::themeMode,
         u"Theme changed to ThemeMode.dark"_s},
        {"lightBgImageModel", [&](auto &c) { c.setLightBackground(light); }, toJson(light),
         Record::backgroundChanged,
         u"Light background changed to assets/background/desktop/light/bg_light_2.svg"_s},
        {"darkBgImageModel", [&](auto &c) { c.setDarkBackground(dark); }, toJson(dark),
         Record::backgroundChanged,
         u"Dark background changed to assets/background/desktop/dark/bg_dark_1.svg"_s},
        {"isAgreeWithNewTermsOfUse", [](auto &c) { c.setTermsOfUseAccepted(); }, true,
         Record::termsOfUseToggled, u"Agree with new terms of use toggled to true"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.key);
        store({{"app_config_state", toJson(kInitial)}});
        std::vector<std::pair<Record, QString>> logged;
        {
            auto settings = cubit();
            settings->setLog([&](Record r, const QString &text) { logged.emplace_back(r, text); });
            settings->change(copyWith(settings->state(), &AppConfigState::backgroundsStatus,
                                      RequestStatus{RequestLoading{}}),
                             false);
            row.run(*settings);
            EXPECT_EQ(toJson(settings->state())[row.key], row.stored);
            EXPECT_EQ(settings->state().backgroundsStatus, RequestStatus{RequestInitial{}});
            EXPECT_TRUE(settings->persists());
        }
        if (row.record) {
            ASSERT_EQ(logged.size(), 1U);
            EXPECT_EQ(logged[0].first, *row.record);
            EXPECT_EQ(logged[0].second, row.text);
        } else {
            EXPECT_TRUE(logged.empty());
        }
        const Json restarted = toJson(cubit()->state());
        EXPECT_EQ(restarted[row.key], row.stored) << "after a restart";
        Json others = restarted;
        Json initial = toJson(kInitial);
        others.erase(row.key);
        initial.erase(row.key);
        EXPECT_EQ(others, initial) << "only the one field changed";
    }
}

TEST_F(AppConfigCubitTest, AMeetingChangeIsLostAtRestartUnlessALaterStoredChangeCarriesIt)
{
    {
        auto settings = cubit();
        settings->toggleReactionsRainVisibility(false);
        EXPECT_FALSE(settings->state().isReactionsRainVisible);
    }
    EXPECT_TRUE(cubit()->state().isReactionsRainVisible) << "the earlier value is back";
    {
        auto settings = cubit();
        settings->toggleReactionsRainVisibility(false);
        settings->setThemeMode(ThemeMode::light);
    }
    const AppConfigState restored = cubit()->state();
    EXPECT_FALSE(restored.isReactionsRainVisible);
    EXPECT_EQ(restored.themeMode, ThemeMode::light);
}

TEST_F(AppConfigCubitTest, TheCurrentQualityOrNoThemeChangesNothing)
{
    auto settings = cubit();
    int records = 0;
    int states = 0;
    settings->setLog([&](AppConfigCubit::LogRecord, const QString &) { ++records; });
    settings->setOutputVideoQuality(VideoOutputQuality::p720, false);
    settings->watch(settings.get(), [&](const AppConfigState &) { ++states; });
    settings->setOutputVideoQuality(VideoOutputQuality::p720, true);
    settings->setThemeMode(std::nullopt);
    EXPECT_EQ(records, 1);
    EXPECT_EQ(states, 1) << "only the replayed state";
    EXPECT_FALSE(settings->persists()) << "the persist flag keeps the last change's";
}

} // namespace
} // namespace kelvara::core
