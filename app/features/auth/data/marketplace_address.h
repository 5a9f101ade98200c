#pragma once

#include <QByteArray>
#include <QUrl>

namespace kelvara::auth {

// The network configuration key of the marketplace sign-in base address.
inline constexpr auto kMarketplaceAuthUrlKey = "marketplaceAuthUrl";
inline constexpr auto kDefaultMarketplaceAuthUrl = "https://auth.dravona.market";

// The base address a network configuration document gives: its "marketplaceAuthUrl" when
// that is an https address (plain http only for a loopback host), else the default.
[[nodiscard]] QUrl marketplaceAuthBase(const QByteArray &networkConfigDocument);

// The marketplace's web site that the sign-in links open: the document's "marketplaceUrl"
// when it is an https address, else the default.
inline constexpr auto kMarketplaceSiteUrlKey = "marketplaceUrl";
inline constexpr auto kDefaultMarketplaceSiteUrl = "https://dravona.market";
[[nodiscard]] QUrl marketplaceSite(const QByteArray &networkConfigDocument);

} // namespace kelvara::auth
