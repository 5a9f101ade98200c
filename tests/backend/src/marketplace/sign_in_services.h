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

std::unique_ptr<SignInServices> addSignInServices(LocalBackend &backend, bool tls);

} // namespace kelvara::backend
