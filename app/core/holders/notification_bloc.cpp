#include "core/holders/notification_bloc.h"

#include "base/time/delay_timer.h"

#include <QUuid>

#include <algorithm>

namespace kelvara::core {
namespace {
template <class T> QList<T> withoutFirst(QList<T> list, const T &item)
{
    list.removeOne(item);
    return list;
}
} // namespace

NotificationBloc::NotificationBloc(std::chrono::milliseconds alertLifetime, QObject *parent)
    : StateHolder(NotificationState{}, parent)
    , m_alertLifetime(alertLifetime)
{
    on<AddAlert>(&NotificationBloc::onAddAlert);
    on<RemoveAlert>([this](const RemoveAlert &event) {
        publish({withoutFirst(state().alerts, event.params), state().notifications});
    });
    on<AddNotification>(&NotificationBloc::onAddNotification);
    on<RemoveNotification>([this](const RemoveNotification &event) {
        publish({state().alerts, withoutFirst(state().notifications, event.params)});
    });
    on<ClearAlerts>([this](const ClearAlerts &) { publish({{}, state().notifications}); });
}

void NotificationBloc::onAddAlert(const AddAlert &event)
{
    const InAppNotification card{.kind = event.type,
                                 .icon = event.icon,
                                 .title = event.title,
                                 .description = event.description,
                                 .closable = true,
                                 .notificationActionsConfig = event.notificationActionsConfig};
    if (state().alerts.contains(card))
        return;
    const quint64 addition = ++m_lastAddition;
    m_additions.removeIf([&card](const auto &entry) { return entry.first == card; });
    m_additions.append({card, addition});
    publish({state().alerts + QList{card}, state().notifications});
    // The timer dies with the holder. An equal alert added after this one was closed belongs to
    // its own addition and keeps its whole lifetime.
    DelayTimer::singleShot(m_alertLifetime, this, [this, card, addition] {
        const auto own = std::ranges::find_if(m_additions, [&](const auto &entry) {
            return entry.first == card && entry.second == addition;
        });
        if (own == m_additions.end())
            return;
        m_additions.erase(own);
        if (state().alerts.contains(card))
            publish({withoutFirst(state().alerts, card), state().notifications});
    });
}

void NotificationBloc::onAddNotification(const AddNotification &event)
{
    const BannerNotice card{QUuid::createUuid().toString(QUuid::WithoutBraces),
                            event.title,
                            event.onPressed,
                            event.iconPath,
                            event.closeButtonLabel,
                            event.closable,
                            event.offset,
                            event.alignment};
    publish({state().alerts, state().notifications + QList{card}});
}

void addAlertNotice(NotificationBloc &notices, NotificationKind kind, const QString &title,
                    std::optional<QString> icon, std::optional<QString> description)
{
    notices.add(AddAlert{.type = kind,
                         .icon = std::move(icon),
                         .title = title,
                         .description = std::move(description)});
}

} // namespace kelvara::core
