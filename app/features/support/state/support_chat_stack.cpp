/*
 * Builds the chat's layers from the socket up and hands the bloc a single pointer that keeps them
 * all alive. Each layer refers to the one below it, so they are created in that order and released
 * in reverse.
 */
#include "features/support/state/support_chat_stack.h"

#include "features/support/domain/support_image_preparation.h"
#include "features/support/state/support_chat_follow_up.h"

namespace kelvara::support {
namespace {

struct Stack {
    explicit Stack(SupportSocketSettings settings)
        : socket(std::move(settings))
    {
    }
    // Members are destroyed from the last to the first, so the repository goes before the source
    // it refers to, and the source before the socket. Keep this order.
    SupportChatSocketClient socket;
    std::unique_ptr<SupportChatRemoteSource> source;
    std::unique_ptr<SupportChatRepository> repository;
};

} // namespace

std::shared_ptr<SupportChatBloc> makeSupportChatBloc(SupportSocketSettings settings,
                                                     SupportChatEndpoint endpoint,
                                                     protocol::EventLogSink &log,
                                                     std::shared_ptr<SupportUploads> uploads,
                                                     SupportChatRepository::LogExport exportLogs)
{
    auto stack = std::make_shared<Stack>(std::move(settings));
    stack->source = std::make_unique<SupportChatRemoteSource>(stack->socket, std::move(endpoint));
    stack->repository = std::make_unique<SupportChatRepository>(
        *stack->source, log, std::move(uploads), std::move(exportLogs));
    // The repository's handle owns the whole stack.
    std::shared_ptr<SupportChatRepository> repository(stack, stack->repository.get());
    auto bloc =
        std::make_shared<SupportChatBloc>(std::move(repository), &prepareSupportImageOnWorker);
    // The bloc is its own context because the watcher holds a plain reference to it; the watch
    // must not outlast the bloc.
    followUpSupportChat(*bloc, bloc.get());
    return bloc;
}

} // namespace kelvara::support
