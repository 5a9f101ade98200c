#pragma once

#include "core/state/state_holder.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <chrono>
#include <optional>
#include <variant>

namespace kelvara::core {

enum class NoticeType { info, success, warn, critical, action };

// A card of the alert column; cards compare by value, so an equal alert is shown once.
struct AlertCard {
    NoticeType type = NoticeType::info;
    QString icon;
    QString title;
    std::optional<QString> description;
    bool closable = true;
    friend bool operator==(const AlertCard &, const AlertCard &) = default;
};

// A banner card; its key makes every added card distinct.
struct NotificationCard {
    QString key;
    QString title;
    QString iconPath;
    QString closeButtonLabel;
    bool closable = true;
    QPointF offset;
    QPointF alignment{0.0, -1.0}; // top centre
    friend bool operator==(const NotificationCard &, const NotificationCard &) = default;
};

struct NotificationState {
    QList<AlertCard> alerts;               // in the order added
    QList<NotificationCard> notifications; // in the order added
    friend bool operator==(const NotificationState &, const NotificationState &) = default;
};

struct AddAlert {
    NoticeType type = NoticeType::info;
    QString icon;
    QString title;
    std::optional<QString> description;
};
struct RemoveAlert {
    AlertCard params;
};
struct AddNotification {
    QString title;
    QString iconPath;
    QString closeButtonLabel;
    QPointF offset;
};
struct RemoveNotification {
    NotificationCard params;
};
struct ClearAlerts {};
using NotificationEvent =
    std::variant<AddAlert, RemoveAlert, AddNotification, RemoveNotification, ClearAlerts>;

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
};

} // namespace kelvara::core
