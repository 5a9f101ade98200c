#pragma once

#include "base/state/state_holder.h"
#include "core/settings/app_config_holder.h"
#include "core/storage/state_persistence.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace kelvara::core {

// The one holder of the application settings. It restores them when made and writes every
// later state back while its persistence switch is on; a setter that turns the switch off
// (save traffic) changes the settings for this session only.
class AppConfigCubit final : public AppConfigHolder {
public:
    static constexpr auto kEntryKey = "AppConfigCubit";
    // The event-log records of the settings, named as the event log's types; the composition
    // hands them to the event log.
    enum class LogRecord {
        videoQualityChanged,
        themeMode,
        toggleReactionsRain,
        toggleAnimatedReactions,
        localeChanged,
        layoutChanged,
        toggleReactionsMenu,
        autoHideRoomBottomBar,
        leaveRoomWhenEveryoneLeft,
        hideFeedbackPage,
        toggleConfirmLeaving,
        toggleMicWithSpaceKey,
        backgroundChanged,
        termsOfUseToggled,
        toggleNotifications,
    };
    using Log = std::function<void(LogRecord, const QString &text)>;

    AppConfigCubit(std::shared_ptr<PersistedStateStorage> storage, AppConfigState initial,
                   QObject *parent = nullptr);

    // Sets the persistence switch, then emits `next`.
    void change(AppConfigState next, bool persist = true);

    // Goes back to the stored settings (or the initial ones when nothing is stored):
    // the meeting screen calls it when it opens and when it goes.
    void appConfigStart();

    [[nodiscard]] bool persists() const { return m_persist; }

    void setLog(Log log) { m_log = std::move(log); }

    // The settings operations: each changes one field and writes one record (the two entry
    // toggles none). With persist false the change holds for this process only, until a
    // later stored change carries it along.
    void setOutputVideoQuality(VideoOutputQuality quality, bool persist); // same value: nothing
    void setThemeMode(std::optional<ThemeMode> mode);                     // none: nothing
    void setAppLocale(const AppLocale &locale);
    void changeRoomLayoutType(RoomLayoutType type, bool persist = true);
    void toggleReactionsRainVisibility(bool persist = true);
    void toggleAnimatedReactions(bool persist = true);
    void toggleReactionsMenuVisibility(bool persist = true);
    void toggleAutoHideRoomBottomBar(bool persist);
    void toggleMicSpaceKey(bool persist);
    void toggleLeaveRoomWhenEveryoneLeft();
    void toggleHideFeedbackPage();
    void toggleConfirmWhenLeavingRoom();
    void toggleMicEnabledOnEntry();
    void toggleCameraEnabledOnEntry();
    void setLightBackground(const BackgroundImageModel &image);
    void setDarkBackground(const BackgroundImageModel &image);
    void setTermsOfUseAccepted(std::optional<bool> accepted = std::nullopt); // none: flips
    void toggleNotifications();

private:
    template <class T>
    void setField(T AppConfigState::*field, T value, bool persist,
                  std::optional<std::pair<LogRecord, QString>> record);
    void toggleField(bool AppConfigState::*field, bool persist,
                     std::optional<std::pair<LogRecord, QString>> record);

    AppConfigState m_initial;
    bool m_persist = true;
    Log m_log;
    StatePersistence<AppConfigState> m_persistence;
};

} // namespace kelvara::core
