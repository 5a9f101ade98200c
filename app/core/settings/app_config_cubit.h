#pragma once

#include "base/state/state_holder.h"
#include "core/settings/app_config_state.h"
#include "core/storage/state_persistence.h"

#include <memory>
#include <optional>

namespace kelvara::core {

// The one holder of the application settings. It restores them when made and writes every
// later state back while its persistence switch is on; a setter that turns the switch off
// (save traffic) changes the settings for this session only.
class AppConfigCubit final : public StateHolder<AppConfigState, NoEvent> {
public:
    static constexpr auto kEntryKey = "AppConfigCubit";

    AppConfigCubit(std::shared_ptr<PersistedStateStorage> storage, AppConfigState initial,
                   QObject *parent = nullptr);

    // Sets the persistence switch, then emits `next`.
    void change(AppConfigState next, bool persist = true);
    // The stage's layout; the meeting's own menu passes persist false.
    void changeRoomLayoutType(RoomLayoutType layout, bool persist);

    // Goes back to the stored settings (or the initial ones when nothing is stored):
    // the meeting screen calls it when it opens and when it goes.
    void appConfigStart();

    [[nodiscard]] bool persists() const { return m_persist; }

private:
    AppConfigState m_initial;
    bool m_persist = true;
    StatePersistence<AppConfigState> m_persistence;
};

} // namespace kelvara::core
