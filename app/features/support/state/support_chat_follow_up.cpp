/*
 * Watches the chat's state and answers it with events, so every reconnect refreshes the flags
 * while history is requested just until a total is known.
 */
#include "features/support/state/support_chat_follow_up.h"

#include "features/support/state/support_chat_bloc.h"

#include <memory>

namespace kelvara::support {

void followUpSupportChat(SupportChatBloc &bloc, QObject *context)
{
    using Status = models::SupportChatConnectionStatus;
    // Shared because the watcher needs the previous call's value: connected twice running asks for
    // flags once, connected, lost, connected asks twice.
    auto wasConnected = std::make_shared<bool>(false);
    bloc.watch(context, [&bloc, wasConnected](const models::SupportChatState &state) {
        const bool connected = state.connectionStatus == Status::connected;
        const bool arrived = connected && !*wasConnected;
        *wasConnected = connected;
        if (arrived)
            bloc.add(models::support_chat_event::GetFeatureFlags{});
        if (connected && !state.totalMessages && !state.loadingMoreMessages)
            bloc.add(models::support_chat_event::FetchHistory{});
    });
}

} // namespace kelvara::support
