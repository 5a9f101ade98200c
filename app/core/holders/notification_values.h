#pragma once

#include "base/values/fields.h"

#include <QList>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace kelvara::core {

enum class NotificationKind { info, success, warn, critical, action };
KELVARA_ENUM(NotificationKind, info, success, warn, critical, action);

// The actions of an alert card; every producer passes this empty default.
struct NotificationActionsConfig {};
KELVARA_FIELDS(NotificationActionsConfig);

// A tap callback has no value equality: it compares by identity and prints as "Closure".
class NoticeCallback {
public:
    NoticeCallback() = default;
    explicit NoticeCallback(std::function<void()> onPressed)
        : m_onPressed(std::make_shared<const std::function<void()>>(std::move(onPressed)))
    {
    }

    void operator()() const
    {
        if (m_onPressed && *m_onPressed)
            (*m_onPressed)();
    }

    friend bool operator==(const NoticeCallback &, const NoticeCallback &) = default;
    friend std::size_t qHash(const NoticeCallback &callback, std::size_t seed = 0)
    {
        return ::qHash(static_cast<const void *>(callback.m_onPressed.get()), seed);
    }
    friend QString kelvaraText(const NoticeCallback &callback)
    {
        return callback.m_onPressed ? QStringLiteral("Closure") : QStringLiteral("null");
    }

private:
    std::shared_ptr<const std::function<void()>> m_onPressed;
};

struct NoticeOffset {
    double dx = 0;
    double dy = 0;
};
KELVARA_FIELDS(NoticeOffset, dx, dy);

// Where a notice sits in the window, from -1 (left, top) to 1 (right, bottom).
struct NoticeAlignment {
    double x = 0;
    double y = -1; // top centre
};
KELVARA_FIELDS(NoticeAlignment, x, y);

// An alert card; cards compare by value, so an equal alert is shown once. The icon takes no
// part: the same words with another icon are the same alert.
struct InAppNotification {
    NotificationKind kind = NotificationKind::info;
    std::optional<QString> icon{}; // icon asset name
    QString title{};
    std::optional<QString> description{};
    bool closable = true;
    NotificationActionsConfig notificationActionsConfig{};
};
KELVARA_FIELDS(InAppNotification, kind, icon, title, description, closable,
               notificationActionsConfig);
KELVARA_COMPARED(InAppNotification, kind, title, description, closable, notificationActionsConfig);

// A banner notice; its fresh id makes every added notice distinct.
struct BannerNotice {
    QString id{};
    QString title{};
    NoticeCallback onPressed{};
    std::optional<QString> iconPath{};
    std::optional<QString> closeButtonLabel{};
    bool closable = true;
    NoticeOffset offset{};
    NoticeAlignment alignment{};
};
KELVARA_FIELDS(BannerNotice, id, title, onPressed, iconPath, closeButtonLabel, closable, offset,
               alignment);

struct NotificationState {
    QList<InAppNotification> alerts{};   // in the order added
    QList<BannerNotice> notifications{}; // in the order added
};
KELVARA_FIELDS(NotificationState, alerts, notifications);

struct AddAlert {
    NotificationKind type = NotificationKind::info;
    std::optional<QString> icon{};
    QString title{};
    std::optional<QString> description{};
    NotificationActionsConfig notificationActionsConfig{};
};
KELVARA_CASE(AddAlert, "NotificationEvent", "addAlert", type, icon, title, description,
             notificationActionsConfig);

struct RemoveAlert {
    InAppNotification params{};
};
KELVARA_CASE(RemoveAlert, "NotificationEvent", "removeAlert", params);

struct AddNotification {
    QString title{};
    NoticeCallback onPressed{};
    std::optional<QString> iconPath{};
    std::optional<QString> closeButtonLabel{};
    bool closable = true;
    NoticeOffset offset{};
    NoticeAlignment alignment{};
};
KELVARA_CASE(AddNotification, "NotificationEvent", "addNotification", title, onPressed, iconPath,
             closeButtonLabel, closable, offset, alignment);

struct RemoveNotification {
    BannerNotice params{};
};
KELVARA_CASE(RemoveNotification, "NotificationEvent", "removeNotification", params);

struct ClearAlerts {};
KELVARA_CASE(ClearAlerts, "NotificationEvent", "clear");

using NotificationEvent =
    std::variant<AddAlert, RemoveAlert, AddNotification, RemoveNotification, ClearAlerts>;

} // namespace kelvara::core
