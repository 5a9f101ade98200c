#pragma once

#include "base/state/state_holder.h"
#include "core/settings/app_config_holder.h"
#include "core/storage/state_persistence.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace kelvara::core {

// The one holder of the application settings. It restores them when made and writes every
// later state back while its persistence switch is on; a setter that turns the switch off
// (save traffic) changes the settings for this session only.
class AppConfigCubit final : public AppConfigHolder {
public:
    static constexpr auto kEntryKey = "AppConfigCubit";
    // The event-log records of the view toggles; the composition hands them to the event log.
    enum class LogRecord { layoutChanged, toggleReactionsMenu, toggleNotifications };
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
    // With persist false the change holds for this process only.
    void changeRoomLayoutType(RoomLayoutType type, bool persist = true);
    void toggleReactionsMenuVisibility(bool persist = true);
    void toggleNotifications();

private:
    AppConfigState m_initial;
    bool m_persist = true;
    Log m_log;
    StatePersistence<AppConfigState> m_persistence;
};

} // namespace kelvara::core
