#include "composition/wiring_home_start.h"

#include "composition/root_holders.h"
#include "composition/settings_window_services.h"
#include "core/config/platform_flags.h"
#include "core/routing/router.h"
#include "core/texts/localization_scope.h"
#include "features/auth/domain/home_start_hooks.h"
#include "features/meeting_session/state/devices/virtual_background_bloc.h"
#include "features/settings/ui/updated_terms_dialog.h"
#include "ui_kit/dialogs/error_dialog_overlay.h"

#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;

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
// Links, the start's and later ones, reach the router through the entry's link inbox on
// every screen, so the shell does not follow them a second time.
auth::HomeStartServices homeStartServices(core::ServiceLocator &locator, QWidget *shell)
{
    auth::HomeStartServices services;
    // Each shell loads the list and the stored choice once, for the user signed in now.
    if (locator.isRegistered<RootHolders>())
        services.startVirtualBackgrounds = [holders = locator.locate<RootHolders>()] {
            holders->virtualBackground->holder()->add(models::virtual_background_event::Init{});
        };
    services.showTermsOfUseDialog = [&locator, shell] {
        // The compact layout shows the agreement as a page of its own.
        if (core::platformFlags().isCompactPlatform && locator.isRegistered<core::Router>())
            locator.locate<core::Router>()->push(u"updatedTermsOfUseName"_s);
        else
            settings::showUpdatedTermsOfUseDialog(shell, settingsWindowServices(locator));
    };
    return services;
}

// The start reloads the user before the shell mounts, so a failure found at the mount is told
// as well as one that comes later. Retry asks again.
void tellFailedUserLoads(QWidget *shell, const std::shared_ptr<profile::UserBloc> &users)
{
    users->watch(
        shell, [](const models::UserState &state) { return state.getUserInfoStatus; },
        [shell, weak = std::weak_ptr(users)](const RequestStatus &status) {
            if (!isFailed(status))
                return;
            const Failure *cause = failureIn(status);
            const Failure failure = cause ? *cause : Failure(GetUserDataFailure{});
            // Over the window the shell is shown in, once it is there.
            QTimer::singleShot(0, shell, [shell, weak, failure] {
                ui::showErrorDialog(shell->window(), failureMessage(failure, languageOf(shell)),
                                    {.onRetry = [weak] {
                                        if (const auto users = weak.lock())
                                            users->add(models::user_event::LoadUser{});
                                    }});
            });
        });
}

} // namespace

void startHomeShell(QWidget *shell, AppSession &session, const core::AppConfigState &settings)
{
    auth::runHomeStartHooks(shell, homeStartServices(session.locator, shell),
                            homeUserOf(*session.users), settings);
    tellFailedUserLoads(shell, session.users);
}

} // namespace kelvara::composition
