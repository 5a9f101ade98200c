#pragma once

#include "core/locator/service_locator.h"

#include <memory>

namespace kelvara::core {
class AppConfigCubit;
class NotificationBloc;
class PendingNavigationHolder;
class PlaceholderBloc;
class ReleaseNotesBloc;
} // namespace kelvara::core
namespace kelvara::room {
class HardwareBloc;
class VirtualBackgroundBloc;
} // namespace kelvara::room

namespace kelvara::composition {

// The virtual-background holder of the whole run, made at its first use (it stands on the
// loaded configuration). It is told of each new choice, with whether a guest made it, so that
// the choice is applied and, for a signed-in user, recorded.
class RootVirtualBackground final {
public:
    explicit RootVirtualBackground(core::ServiceLocator &locator)
        : m_locator(locator)
    {
    }

    [[nodiscard]] std::shared_ptr<room::VirtualBackgroundBloc> holder();

private:
    core::ServiceLocator &m_locator;
    std::shared_ptr<room::VirtualBackgroundBloc> m_holder;
};

// The app-wide holders every screen may reach, in their order, each with its start event
// given. The sign-in holder and the user holder come with the session (session_rows.h); the
// support-chat holder joins as its feature lands.
struct RootHolders {
    std::shared_ptr<core::PlaceholderBloc> placeholder;
    std::shared_ptr<core::PendingNavigationHolder> pendingNavigation;
    std::shared_ptr<core::AppConfigCubit> settings;
    std::shared_ptr<core::NotificationBloc> notifications;
    // Loads the shipped notes when the first home is shown; a version newer than the last one
    // seen is announced there once (home_effects.h).
    std::shared_ptr<core::ReleaseNotesBloc> releaseNotes;
    // Follows the machine's devices from the media engine's first load, for the whole run.
    std::shared_ptr<room::HardwareBloc> hardware;
    // Started by each home shell (its start hooks).
    std::shared_ptr<RootVirtualBackground> virtualBackground;
};

// Takes the holders from the locator, starts them and keeps them there for the process.
void provideRootHolders(core::ServiceLocator &locator);

} // namespace kelvara::composition
