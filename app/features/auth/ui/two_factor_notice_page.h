#pragma once

#include <QWidget>

#include <functional>

namespace kelvara::auth {

// The marketplace refused the sign-in because two-factor authentication is on.
class TwoFactorNoticePage final : public QWidget {
    Q_OBJECT
public:
    TwoFactorNoticePage(bool createAccount, std::function<void()> back = {},
                        QWidget *parent = nullptr);
};

} // namespace kelvara::auth
