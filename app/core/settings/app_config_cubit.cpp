#include "core/settings/app_config_cubit.h"

using namespace Qt::StringLiterals;

namespace kelvara::core {
namespace {

QString textOf(bool value)
{
    return value ? u"true"_s : u"false"_s;
}

// Every toggle's copy starts the backgrounds over.
AppConfigState copyOf(const AppConfigState &state)
{
    AppConfigState next = state;
    next.backgroundsStatus = RequestInitial{};
    return next;
}

} // namespace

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

void AppConfigCubit::changeRoomLayoutType(RoomLayoutType type, bool persist)
{
    AppConfigState next = copyOf(state());
    next.roomLayoutType = type;
    change(std::move(next), persist);
    if (m_log)
        m_log(LogRecord::layoutChanged,
              u"Room layout type changed to "_s +
                  QString::fromLatin1(values::enumName(type).data(),
                                      qsizetype(values::enumName(type).size())));
}

void AppConfigCubit::toggleReactionsMenuVisibility(bool persist)
{
    AppConfigState next = copyOf(state());
    next.isReactionsMenuVisible = !next.isReactionsMenuVisible;
    const bool visible = next.isReactionsMenuVisible;
    change(std::move(next), persist);
    if (m_log)
        m_log(LogRecord::toggleReactionsMenu,
              u"Reactions menu visibility toggled to "_s + textOf(visible));
}

void AppConfigCubit::toggleNotifications()
{
    AppConfigState next = copyOf(state());
    next.notificationsEnabled = !next.notificationsEnabled;
    const bool enabled = next.notificationsEnabled;
    change(std::move(next));
    if (m_log)
        m_log(LogRecord::toggleNotifications, u"Notifications toggled to "_s + textOf(enabled));
}

void AppConfigCubit::appConfigStart()
{
    publish(m_persistence.restore(m_initial));
}

} // namespace kelvara::core
