#include "marketplace/sign_in_services.h"

#include <httplib.h>

namespace kelvara::backend {

std::unique_ptr<SignInServices> addSignInServices(LocalBackend &backend, bool tls)
{
    auto services = std::make_unique<SignInServices>();
    services->marketplace.install(backend.http());
    services->avatars = std::make_unique<AvatarUploads>(
        [marketplace = &services->marketplace](const std::string &token) {
            return marketplace->phoneOfAccessToken(token);
        },
        tls);
    services->avatars->install(backend.http());
    return services;
}

} // namespace kelvara::backend
