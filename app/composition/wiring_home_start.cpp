#include "composition/wiring_home_start.h"

#include "composition/root_holders.h"
#include "features/auth/domain/home_start_hooks.h"
#include "features/meeting_session/state/devices/virtual_background_bloc.h"

namespace kelvara::composition {
namespace {

auth::HomeUser homeUserOf(const profile::UserBloc &users)
{
    const auto &user = users.state().user;
    if (!user)
        return {};
    return {user->userId, user->displayedName, user->avatarUrl};
}

// The targets of the shell's start. Those whose features are not built yet stay unset, and
// the start passes over them:
//   watchHomeEffects                         what's-new and sign-in-required dialogs (11)
//   watchPushMessages, showInvitationNotice  meeting invitations by push message (6)
//   supportChatConnected, openSupportChat    support chat (11)
//   showTermsOfUseDialog                     terms-of-use dialog (11)
// Links, the start's and later ones, reach the router through the entry's link inbox on
// every screen, so the shell does not follow them a second time.
auth::HomeStartServices homeStartServices(core::ServiceLocator &locator)
{
    auth::HomeStartServices services;
    // Each shell loads the list and the stored choice once, for the user signed in now.
    if (locator.isRegistered<RootHolders>())
        services.startVirtualBackgrounds = [holders = locator.locate<RootHolders>()] {
            holders->virtualBackground->holder()->add(models::virtual_background_event::Init{});
        };
    return services;
}

} // namespace

void startHomeShell(QObject *shell, AppSession &session, const core::AppConfigState &settings)
{
    auth::runHomeStartHooks(shell, homeStartServices(session.locator), homeUserOf(*session.users),
                            settings);
}

} // namespace kelvara::composition
