#pragma once

#include "protocol/grpc/grpc_clients.h"

#include <QString>

#include <memory>
#include <string>

namespace grpc {
class Channel;
}

namespace kelvara::protocol {

// The PEM roots TLS channels trust: the system's, plus the CA that the environment
// variable KELVARA_CA_FILE names (a local backend's throwaway CA).
[[nodiscard]] std::string trustedRootsPem();

// Whether makeChannel makes a channel for the host: plain transport only to 127.0.0.1.
[[nodiscard]] bool channelAllowed(const QString &host, ChannelSecurity security);

// A new channel of its own (no subchannel shared with other channels); it connects
// lazily, on its first call. Verification is never switched off. Null when plain
// transport is asked for a host other than 127.0.0.1.
[[nodiscard]] std::shared_ptr<grpc::Channel>
makeChannel(const QString &host, int port, ChannelSecurity security, const std::string &rootsPem);

} // namespace kelvara::protocol
