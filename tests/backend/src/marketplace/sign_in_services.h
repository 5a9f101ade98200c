#pragma once

#include "local_backend.h"
#include "marketplace/accounts_service.h"
#include "marketplace/marketplace_auth.h"
#include "uploads/avatar_uploads.h"

#include <memory>

namespace kelvara::backend {

// What the sign-in and profile screens talk to: the marketplace sign-in API,
// the AuthService accounts and the avatar uploads. Add before
// LocalBackend::start(); keep it alive while the backend serves.
struct SignInServices {
    MarketplaceAuth marketplace;
    std::shared_ptr<AccountsService> accounts;
    std::unique_ptr<AvatarUploads> avatars;
};

// `serveAccounts` false: the caller serves `accounts` inside its own AuthService
// (gRPC takes one implementation per service).
std::unique_ptr<SignInServices> addSignInServices(LocalBackend &backend, bool tls,
                                                  bool serveAccounts = true);

} // namespace kelvara::backend
