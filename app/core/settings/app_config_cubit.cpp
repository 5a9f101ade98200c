#include "core/settings/app_config_cubit.h"

#include "base/values/json_form.h"

namespace kelvara::core {
namespace {
constexpr auto kStateKey = "app_config_state";
} // namespace

std::optional<Json> appConfigEntry(const AppConfigState &state, bool persist)
{
    if (!persist)
        return std::nullopt;
    Json entry = Json::object();
    entry[kStateKey] = toJson(state);
    return entry;
}

AppConfigCubit::AppConfigCubit(std::shared_ptr<PersistedStateStorage> storage,
                               AppConfigState initial, QObject *parent)
    : StateHolder(initial, parent)
    , m_initial(initial)
    , m_persistence(
          std::move(storage),
          StateEntryCodec<AppConfigState>{
              .key = kEntryKey,
              .encode =
                  [this](const AppConfigState &state) { return appConfigEntry(state, m_persist); },
              .decode = [this](const Json &entry) -> FailureOr<DecodedState<AppConfigState>> {
                  const auto found = entry.is_object() ? entry.find(kStateKey) : entry.end();
                  if (!entry.is_object() || found == entry.end())
                      return readAppConfigState(Json(nullptr), m_initial);
                  return readAppConfigState(*found, m_initial);
              }})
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

void AppConfigCubit::appConfigStart()
{
    publish(m_persistence.restore(m_initial));
}

} // namespace kelvara::core
