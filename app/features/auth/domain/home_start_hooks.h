#pragma once

#include "core/settings/app_config_cubit.h"

#include <QObject>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace kelvara::auth {

// The room id of a room link: a path of exactly "room" and a non-empty id.
[[nodiscard]] std::optional<QString> roomIdOfLink(const QUrl &link);

// The notice of an incoming meeting invitation: its text and the room it leads to.
struct InvitationNotice {
    QString text;
    QString roomId;
    friend bool operator==(const InvitationNotice &, const InvitationNotice &) = default;
};
// A push message is an invitation when its data holds "roomId".
[[nodiscard]] std::optional<InvitationNotice> invitationNoticeOf(const QVariantMap &pushData);

// What the home shell's creation starts for the signed-in user; every step belongs to
// another part of the program and is handed in.
struct HomeStartServices {
    std::function<void()> watchHomeEffects;        // release notes, sign-in required
    std::function<void()> startVirtualBackgrounds; // the holder's start-up event
    // Calls the handler with each incoming push message while the shell lives.
    std::function<void(QObject *shell, std::function<void(const QVariantMap &)>)> watchPushMessages;
    std::function<void(const InvitationNotice &)> showInvitationNotice; // 4 s, with a "go" button
    std::function<std::optional<QUrl>()> readInitialLink;
    std::function<void(QObject *shell, std::function<void(const QUrl &)>)> watchLinks;
    std::function<void(const QString &roomId)> openRoomFromLink; // "roomFromDeeplink"
    std::function<bool()> supportChatConnected;
    std::function<void(std::optional<QString> userId, std::optional<QString> name,
                       std::optional<QString> avatarUrl)>
        openSupportChat;
    std::function<void()> showTermsOfUseDialog; // not dismissible by a tap outside
};

struct HomeUser {
    std::optional<QString> userId;
    std::optional<QString> displayedName;
    std::optional<QString> avatarUrl;
};

// Runs the start of a home shell in its fixed order. The dialogs that wait for the first
// frame are posted after it; the subscriptions end with `shell`.
void runHomeStartHooks(QObject *shell, const HomeStartServices &services, const HomeUser &user,
                       const core::AppConfigState &settings);

} // namespace kelvara::auth
