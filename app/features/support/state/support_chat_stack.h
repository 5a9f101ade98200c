#pragma once

#include "features/support/data/support_chat_remote_source.h"
#include "features/support/data/support_chat_repository.h"
#include "features/support/data/support_socket_client.h"
#include "features/support/state/support_chat_bloc.h"

#include <memory>

namespace kelvara::support {

// The holder over its own socket, source and repository, which live as long as it does (its
// close still reaches the socket). `log` outlives the holder. The flags and the first history
// page are asked for on each connection.
[[nodiscard]] std::shared_ptr<SupportChatBloc>
makeSupportChatBloc(SupportSocketSettings settings, SupportChatEndpoint endpoint,
                    protocol::EventLogSink &log, std::shared_ptr<SupportUploads> uploads,
                    SupportChatRepository::LogExport exportLogs);

} // namespace kelvara::support
