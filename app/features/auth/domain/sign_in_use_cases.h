#pragma once

#include "features/auth/data/marketplace_auth_repository.h"
#include "features/auth/data/user_repository.h"

namespace kelvara::auth {

// One object per sign-in operation; each forwards to its repository.
class RequestConfirmationCodeUseCase {
public:
    explicit RequestConfirmationCodeUseCase(MarketplaceAuthRepository &repository)
        : m_repository(repository)
    {
    }
    QCoro::Task<FailureOr<ConfirmationCodeEntity>> operator()(QString phone,
                                                              std::optional<QString> captcha)
    {
        return m_repository.requestConfirmationCode(std::move(phone), std::move(captcha));
    }

private:
    MarketplaceAuthRepository &m_repository;
};

class SignInWithCodeUseCase {
public:
    explicit SignInWithCodeUseCase(MarketplaceAuthRepository &repository)
        : m_repository(repository)
    {
    }
    QCoro::Task<FailureOr<models::TokensInfoEntity>> operator()(int code, QString sticker)
    {
        return m_repository.signInWithCode(code, std::move(sticker));
    }

private:
    MarketplaceAuthRepository &m_repository;
};

class GuestSignInUseCase {
public:
    explicit GuestSignInUseCase(UserRepository &repository)
        : m_repository(repository)
    {
    }
    QCoro::Task<FailureOr<models::GuestCredentials>> operator()(QString name)
    {
        return m_repository.guestSignIn(std::move(name));
    }

private:
    UserRepository &m_repository;
};

class RegisterUserUseCase {
public:
    explicit RegisterUserUseCase(UserRepository &repository)
        : m_repository(repository)
    {
    }
    QCoro::Task<FailureOr<models::UserInfoModel>> operator()(QString name, QString email)
    {
        return m_repository.registerUser(std::move(name), std::move(email));
    }

private:
    UserRepository &m_repository;
};

class GetUserInfoIfExistsUseCase {
public:
    explicit GetUserInfoIfExistsUseCase(UserRepository &repository)
        : m_repository(repository)
    {
    }
    QCoro::Task<FailureOr<models::UserInfoModel>> operator()()
    {
        return m_repository.getUserInfoIfExists();
    }

private:
    UserRepository &m_repository;
};

} // namespace kelvara::auth
