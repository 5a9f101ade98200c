#pragma once

#include "base/state/state_holder.h"
#include "core/holders/notification_values.h"

#include <chrono>
#include <utility>

namespace kelvara::core {

// The one app-wide holder of the alert and banner cards drawn over every screen. An alert
// goes away by itself `alertLifetime` after it was added; banners stay until removed.
class NotificationBloc final : public StateHolder<NotificationState, NotificationEvent> {
public:
    explicit NotificationBloc(std::chrono::milliseconds alertLifetime = std::chrono::seconds(10),
                              QObject *parent = nullptr);

private:
    void onAddAlert(const AddAlert &event);
    void onAddNotification(const AddNotification &event);

    std::chrono::milliseconds m_alertLifetime;
    // The addition that put each shown alert up; its timer takes that one alone away, not an
    // equal alert added after it was closed.
    QList<std::pair<InAppNotification, quint64>> m_additions;
    quint64 m_lastAddition = 0;
};

// An alert card over every screen, with the default actions; gone again after its lifetime.
void addAlertNotice(NotificationBloc &notices, NotificationKind kind, const QString &title,
                    std::optional<QString> icon = std::nullopt,
                    std::optional<QString> description = std::nullopt);

} // namespace kelvara::core
