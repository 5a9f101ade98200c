#pragma once

#include <QWidget>

#include <functional>

namespace kelvara::auth {

// The root of the sign-in: create an account, sign in, or enter as a guest. A guest who
// comes back here sees "Return" in place of the guest entry.
class SignInChoicePage final : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> createAccount;
        std::function<void()> signIn;
        std::function<void()> guest;
        std::function<void()> goBack; // for a guest: back one step, still signed in
    };
    SignInChoicePage(bool signedInAsGuest, Actions actions, QWidget *parent = nullptr);
};

} // namespace kelvara::auth
