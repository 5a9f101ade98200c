#pragma once

#include <QPointF>
#include <QString>

#include <optional>

namespace kelvara::ui {

enum class NotificationKind { info, success, warn, critical, action };

// What the alert and notification cards draw of an in-app notification. Cards are tracked
// by id, never by position, so removing one never removes another.
struct AlertItem {
    QString id{};
    NotificationKind kind = NotificationKind::info;
    QString title{};
    std::optional<QString> description{};
    bool autoDismiss = true;
    std::optional<QString> iconAsset{};
    friend bool operator==(const AlertItem &, const AlertItem &) = default;
};

// What a banner notice card draws.
struct NoticeItem {
    QString id{};
    QString title{};
    std::optional<QString> iconAsset{};
    std::optional<QString> closeLabel{};
    QPointF offset{};
    friend bool operator==(const NoticeItem &, const NoticeItem &) = default;
};

} // namespace kelvara::ui
