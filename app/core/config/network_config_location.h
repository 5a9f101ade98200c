#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

namespace kelvara::core {

// Local runs and tests point the client at another network configuration file:
// "--network-config=<file>" (or "--network-config <file>") on the command line,
// else the KELVARA_NETWORK_CONFIG environment variable. Nothing means the shipped asset.
std::optional<QString> networkConfigOverride(const QStringList &entryArguments,
                                             const QProcessEnvironment &environment);

// The entry arguments without the network-configuration option, as the rest of
// the application (deep links) should see them.
QStringList withoutNetworkConfigOption(const QStringList &entryArguments);

} // namespace kelvara::core
