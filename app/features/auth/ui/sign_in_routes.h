#pragma once

#include "features/auth/data/confirmation_code.h"
#include "features/auth/state/zq_auth_bloc.h"
#include "models/auth/auth_cubit_state.h"
#include "models/profile/user_info_model.h"

namespace kelvara::auth {

// The arguments objects of the sign-in routes.
struct SignInModeArgs {
    ZqAuthType type = ZqAuthType::enterToAccount;
};
struct ConfirmationStepArgs {
    ConfirmationCodeEntity entity;
};
struct CaptchaStepArgs {
    QString captcha;
    QString phone;
};
struct RegistrationStepArgs {
    models::TokensInfoEntity tokens;
};
struct AccountExistsStepArgs {
    models::TokensInfoEntity tokens;
    models::UserInfoModel user;
};
// Of "authEnterName": the signed-out state said the account no longer exists.
struct AuthEnterNameArgs {
    bool accountNotExist = false;
};

} // namespace kelvara::auth
