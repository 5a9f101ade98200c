#include "core/settings/app_config_cubit.h"

namespace kelvara::core {

AppConfigCubit::AppConfigCubit(std::shared_ptr<PersistedStateStorage> storage,
                               AppConfigState initial, QObject *parent)
    : StateHolder(initial, parent)
    , m_initial(std::move(initial))
    , m_persistence(
          std::move(storage),
          StateEntryCodec<AppConfigState>{
              .key = kEntryKey,
              .encode =
                  [this](const AppConfigState &state) { return appConfigEntry(state, m_persist); },
              .decode = [this](const Json &entry) { return appConfigFromEntry(entry, m_initial); }})
{
    publish(m_persistence.restore(m_initial));
}

void AppConfigCubit::change(AppConfigState next, bool persist)
{
    m_persist = persist;
    publish(std::move(next));
    if (persist)
        m_persistence.write(state());
}

void AppConfigCubit::changeRoomLayoutType(RoomLayoutType layout, bool persist)
{
    AppConfigState next = state();
    next.roomLayoutType = layout;
    next.backgroundsStatus = RequestInitial{};
    change(std::move(next), persist);
}

void AppConfigCubit::appConfigStart()
{
    publish(m_persistence.restore(m_initial));
}

} // namespace kelvara::core
