#pragma once

#include "models/profile/user_info_model.h"

#include <QWidget>

#include <functional>

namespace kelvara::auth {

// The subtitle under the existing account's name: its e-mail, else its phone, else nothing.
[[nodiscard]] QString accountContactLine(const models::UserInfoModel &user);

// The user tried to create an account that exists: shows it and offers to start work.
class AccountExistsPage final : public QWidget {
    Q_OBJECT
public:
    AccountExistsPage(const models::UserInfoModel &user, std::function<void()> startWork,
                      std::function<void()> back = {}, QWidget *parent = nullptr);
};

} // namespace kelvara::auth
