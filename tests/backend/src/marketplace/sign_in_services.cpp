#include "marketplace/sign_in_services.h"

#include <httplib.h>

namespace kelvara::backend {

std::unique_ptr<SignInServices> addSignInServices(LocalBackend &backend, bool tls,
                                                  bool serveAccounts)
{
    auto services = std::make_unique<SignInServices>();
    services->marketplace.install(backend.http());
    services->accounts = std::make_shared<AccountsService>(services->marketplace);
    if (serveAccounts)
        backend.addGrpcService(services->accounts);
    services->avatars = std::make_unique<AvatarUploads>(
        [accounts = services->accounts.get()](const std::string &token) {
            return accounts->userIdOfToken(token);
        },
        [accounts = services->accounts.get()](const std::string &userId, const std::string &url) {
            accounts->setAvatarUrl(userId, url);
        },
        tls);
    services->avatars->install(backend.http());
    return services;
}

} // namespace kelvara::backend
