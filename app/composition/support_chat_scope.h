#pragma once

#include "core/config/server_config.h"
#include "core/locator/service_locator.h"

#include <QString>

namespace kelvara::composition {

// The support chat of the signed-in home: one socket, one holder for the whole session and the
// feature flags it brings, which the locator hands to every screen that reads flags.
void provideSupportChat(core::ServiceLocator &locator, const core::ServerConfig &config);

// A home shell was shown: the chat connects with the user's name and picture unless it is
// connected or connecting already, and follows up with its flags and first history page.
void startSupportChat(core::ServiceLocator &locator, QString userId, QString userName,
                      QString avatarUrl);

// The session ended: the connection closes and no retry is left.
void closeSupportChat(core::ServiceLocator &locator);

} // namespace kelvara::composition
