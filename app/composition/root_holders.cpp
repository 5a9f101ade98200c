#include "composition/root_holders.h"

#include "composition/meeting/process_media_engine.h"
#include "core/holders/notification_bloc.h"
#include "core/holders/pending_navigation_holder.h"
#include "core/holders/placeholder_bloc.h"
#include "core/release_notes/release_notes_bloc.h"
#include "core/settings/app_config_cubit.h"
#include "features/auth/state/auth_cubit.h"
#include "features/meeting_session/state/devices/hardware_bloc.h"
#include "features/meeting_session/state/devices/virtual_background_bloc.h"

using namespace Qt::StringLiterals;

namespace kelvara::composition {

std::shared_ptr<room::VirtualBackgroundBloc> RootVirtualBackground::holder()
{
    if (m_holder)
        return m_holder;
    m_holder = m_locator.locate<room::VirtualBackgroundBloc>();
    room::VirtualBackgroundBloc *bloc = m_holder.get();
    auto cubit = m_locator.locate<auth::AuthCubit>();
    auto shown = std::make_shared<core::BackgroundOption>(bloc->state().selectedBgOption);
    bloc->watch(bloc, [bloc, cubit, shown](const models::VirtualBackgroundState &state) {
        if (state.selectedBgOption == *shown)
            return;
        *shown = state.selectedBgOption;
        bloc->add(models::virtual_background_event::OnOptionChanged{
            models::isGuestSignedIn(cubit->state()), state.selectedBgOption});
    });
    return m_holder;
}

void provideRootHolders(core::ServiceLocator &locator)
{
    auto holders = std::make_shared<RootHolders>(RootHolders{
        .placeholder = locator.locate<core::PlaceholderBloc>(),
        .pendingNavigation = locator.locate<core::PendingNavigationHolder>(),
        .settings = locator.locate<core::AppConfigCubit>(),
        .notifications = locator.locate<core::NotificationBloc>(),
        .releaseNotes = locator.locate<core::ReleaseNotesBloc>(),
        .hardware = locator.locate<room::HardwareBloc>(),
        .virtualBackground = std::make_shared<RootVirtualBackground>(locator),
    });
    // Following the devices needs the media engine, which start-up leaves unloaded (no media
    // library is mapped before a preview or a room asks for one): the holder starts listening
    // once the engine is there.
    const std::shared_ptr<room::HardwareBloc> &hardware = holders->hardware;
    hardware->add(models::hardware_event::ListenPhoneCallState{});
    auto engines = locator.locate<ProcessMediaEngine>();
    QObject::connect(engines.get(), &ProcessMediaEngine::settled, hardware.get(),
                     [devices = hardware.get(), engines = engines.get()] {
                         if (engines->loaded())
                             devices->add(models::hardware_event::ListenDeviceChange{});
                     });
    locator.addInstance(std::move(holders));
}

} // namespace kelvara::composition
