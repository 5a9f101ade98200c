#pragma once

#include "core/routing/route_table.h"

#include <QString>

#include <any>

namespace kelvara::home {

// What the home shell asks of the router: the branch shown, switching branches, and the
// routes it opens.
class HomeNavigation {
public:
    virtual ~HomeNavigation() = default;
    [[nodiscard]] virtual core::HomeTab currentBranch() const = 0;
    // initialLocation: back to the branch's first page.
    virtual void goToBranch(core::HomeTab tab, bool initialLocation) = 0;
    // The whole stack becomes this route.
    virtual void replaceWith(const QString &routeName, std::any arguments) = 0;
    virtual void push(const QString &routeName, std::any arguments) = 0;
    // A page or dialog lies above the shell.
    [[nodiscard]] virtual bool canGoBack() const = 0;
};

// The argument of "authEnterName".
struct AuthEnterNameArgs {
    bool isAccountNotExist = false;
};

} // namespace kelvara::home
