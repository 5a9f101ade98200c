#pragma once

#include "features/auth/state/auth_cubit.h"
#include "features/home/domain/account_session.h"
#include "features/home/domain/home_navigation.h"

#include <QStringList>

#include <optional>

namespace kelvara::testing {

// The router as the shell sees it, recording where the shell sent the user.
class RecordingNavigation final : public home::HomeNavigation {
public:
    core::HomeTab currentBranch() const override { return branch; }
    void goToBranch(core::HomeTab tab, bool initialLocation) override
    {
        branch = tab;
        resets += initialLocation ? 1 : 0;
    }
    void replaceWith(const QString &routeName, std::any arguments) override
    {
        replaced.append(routeName);
        if (const auto *args = std::any_cast<home::AuthEnterNameArgs>(&arguments))
            accountNotExist = args->isAccountNotExist;
    }
    void push(const QString &routeName, std::any) override { pushed.append(routeName); }
    bool canGoBack() const override { return false; }

    core::HomeTab branch = core::HomeTab::meetings;
    int resets = 0;
    QStringList replaced, pushed;
    std::optional<bool> accountNotExist;
};

// The sign-in holder seen through the shell's port, as the composition root adapts it.
class CubitSession final : public home::AccountSession {
public:
    explicit CubitSession(auth::AuthCubit &cubit)
        : m_cubit(cubit)
    {
    }
    const models::AuthCubitState &current() const override { return m_cubit.state(); }
    void watch(QObject *receiver,
               std::function<void(const models::AuthCubitState &)> onState) override
    {
        m_cubit.watch(receiver, std::move(onState));
    }

private:
    auth::AuthCubit &m_cubit;
};

} // namespace kelvara::testing
