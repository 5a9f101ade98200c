#pragma once

// Qt first: moc reads <concepts> (through the models) correctly only after a Qt header.
#include <QObject>

#include "models/auth/auth_cubit_state.h"

#include <functional>

namespace kelvara::home {

// The app-wide sign-in as the home shell sees it.
class AccountSession {
public:
    virtual ~AccountSession() = default;
    [[nodiscard]] virtual const models::AuthCubitState &current() const = 0;
    // Calls onState now and at every new state, until receiver goes.
    virtual void watch(QObject *receiver,
                       std::function<void(const models::AuthCubitState &)> onState) = 0;
};

} // namespace kelvara::home
