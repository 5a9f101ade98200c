#pragma once

#include "features/auth/state/zq_auth_registration_bloc.h"

#include <QWidget>

#include <functional>

class QLineEdit;

namespace kelvara::ui {
class AppTextField;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::auth {

// The registration step of a marketplace user without an account: a name, an e-mail and
// "Start work". The created account is handed on once, with the step's token set.
class RegistrationPage final : public QWidget {
    Q_OBJECT
public:
    RegistrationPage(ZqAuthRegistrationBloc &bloc, std::function<void()> back = {},
                     QWidget *parent = nullptr);

Q_SIGNALS:
    void accountCreated(const kelvara::models::UserInfoModel &user);
    void errorDialogRequested(const QString &message);

private:
    void render(const ZqAuthRegistrationState &state);
    void showFieldErrors(const ZqAuthRegistrationState &state);

    ZqAuthRegistrationBloc &m_bloc;
    ui::AppTextField *m_nameField;
    ui::AppTextField *m_emailField;
    ui::PriorityButton *m_start;
};

} // namespace kelvara::auth
