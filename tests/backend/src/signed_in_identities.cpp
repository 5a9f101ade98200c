#include "signed_in_identities.h"

namespace kelvara::backend {

OutsideIdentityLookup signedInIdentities(const SignInServices &services)
{
    return [&services](const std::string &accessToken) -> std::optional<OutsideIdentity> {
        const auto userId = services.accounts->userIdOfToken(accessToken);
        if (!userId)
            return std::nullopt;
        OutsideIdentity identity{*userId, *userId, {}, true};
        const auto phone = services.marketplace.phoneOfAccessToken(accessToken);
        if (!phone) { // a guest of GuestRegister, known by the name it gave
            identity.displayName =
                services.accounts->guestNameOfToken(accessToken).value_or(*userId);
            return identity;
        }
        identity.guest = false;
        if (const auto account = services.accounts->accountOfPhone(*phone))
            identity.displayName = account->displayname();
        for (const auto &session : services.marketplace.sessions())
            if (session.accessToken == accessToken)
                identity.validationKey = session.validationKey;
        return identity;
    };
}

} // namespace kelvara::backend
