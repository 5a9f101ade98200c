#pragma once

#include "composition/wiring_app_session.h"
#include "core/routing/router.h"
#include "core/settings/app_config_cubit.h"
#include "features/home/domain/account_session.h"
#include "features/home/domain/home_navigation.h"

namespace kelvara::composition {

// The sign-in holder as the home shell sees it.
class CubitAccountSession final : public home::AccountSession {
public:
    explicit CubitAccountSession(auth::AuthCubit &cubit)
        : m_cubit(cubit)
    {
    }
    [[nodiscard]] const models::AuthCubitState &current() const override { return m_cubit.state(); }
    void watch(QObject *receiver,
               std::function<void(const models::AuthCubitState &)> onState) override;

private:
    auth::AuthCubit &m_cubit;
};

// The router as the home shell sees it. The shell's "authEnterName" arguments become the
// sign-in screens' own.
class RouterHomeNavigation final : public home::HomeNavigation {
public:
    explicit RouterHomeNavigation(core::Router &router)
        : m_router(router)
    {
    }
    [[nodiscard]] core::HomeTab currentBranch() const override;
    void goToBranch(core::HomeTab tab, bool initialLocation) override;
    void replaceWith(const QString &routeName, std::any arguments) override;
    void push(const QString &routeName, std::any arguments) override;
    // The shell is the only page shown while it is up.
    [[nodiscard]] bool canGoBack() const override { return false; }

private:
    core::Router &m_router;
};

// Every home-shell branch route shows the home shell with that branch; each shell mounted
// starts the user's home services over the current settings.
void installHome(core::Router &router, AppSession &session,
                 std::shared_ptr<core::AppConfigCubit> settings);

} // namespace kelvara::composition
