#include "base/values/json_form.h"
#include "core/settings/app_config_cubit.h"

#include <QDir>
#include <QTemporaryDir>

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

} // namespace
} // namespace kelvara::core
