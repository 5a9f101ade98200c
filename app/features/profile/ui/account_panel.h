#pragma once

#include "features/profile/ui/account_button.h"

#include <QWidget>

namespace kelvara::profile {

// SideMenuBuilderHost: the account popup of a signed-in user: the user's row with an edit
// action (closes the popup, then opens "Your Data") and "Logout" (asks, then signs out).
class AccountPanel final : public QWidget {
    Q_OBJECT
public:
    AccountPanel(UserHolder &users, const AccountActions &actions,
                 const std::function<void()> &close, QWidget *parent = nullptr);
};

} // namespace kelvara::profile
