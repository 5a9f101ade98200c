/*
 * Wraps single repository operations as callable objects, so the chat's holder can be written
 * against named operations. The operation is a template argument, which makes each alias a type of
 * its own, and a call forwards straight to the repository. SupportChatUseCases bundles the twelve
 * over one repository. Nothing here owns that repository: it must outlive the bundle and its
 * copies.
 */
#pragma once

#include "features/support/data/support_chat_repository.h"

#include <functional>
#include <utility>

namespace kelvara::support {

// One object per support-chat operation, each calling one repository operation.
template <auto Operation> class SupportChatUseCase {
public:
    // Explicit, so a repository does not turn into a use case by accident.
    explicit SupportChatUseCase(SupportChatRepository &repository)
        : m_repository(&repository)
    {
    }
    // decltype(auto) hands back just what the operation returns, be it a task to await or an
    // immediate FailureOr. Default arguments are lost through a member pointer, so callers pass
    // each argument themselves.
    template <class... Args> decltype(auto) operator()(Args &&...args) const
    {
        // connect(true) on the bundle becomes repository.connect(true); an argument passed with
        // std::move reaches the repository as an rvalue.
        return std::invoke(Operation, *m_repository, std::forward<Args>(args)...);
    }

private:
    SupportChatRepository *m_repository;
};

using ConnectSupportChatUseCase = SupportChatUseCase<&SupportChatRepository::connect>;
using CloseSupportChatUseCase = SupportChatUseCase<&SupportChatRepository::close>;
using GetSupportMessagesUseCase = SupportChatUseCase<&SupportChatRepository::getMessages>;
using SendSupportMessageUseCase = SupportChatUseCase<&SupportChatRepository::sendMessage>;
using ChangeSupportMessageStatusUseCase =
    SupportChatUseCase<&SupportChatRepository::changeMessageStatus>;
using ChangeSupportTicketStatusUseCase =
    SupportChatUseCase<&SupportChatRepository::changeTicketStatus>;
using DeleteSupportMessagesUseCase = SupportChatUseCase<&SupportChatRepository::deleteMessages>;
using RateSupportOperatorUseCase = SupportChatUseCase<&SupportChatRepository::rateOperator>;
using GetSupportFeatureFlagsUseCase = SupportChatUseCase<&SupportChatRepository::getFeatureFlags>;
using SendSupportLogUseCase = SupportChatUseCase<&SupportChatRepository::sendLog>;
using UploadSupportImageUseCase = SupportChatUseCase<&SupportChatRepository::uploadImage>;
using UploadSupportLogFileUseCase = SupportChatUseCase<&SupportChatRepository::uploadLogFile>;

// The twelve, as the holder takes them.
struct SupportChatUseCases {
    // Binds the members to the same repository, so they act on one connection's worth of state
    // between them.
    explicit SupportChatUseCases(SupportChatRepository &repository)
        : connect(repository)
        , close(repository)
        , getMessages(repository)
        , sendMessage(repository)
        , changeMessageStatus(repository)
        , changeTicketStatus(repository)
        , deleteMessages(repository)
        , rateOperator(repository)
        , getFeatureFlags(repository)
        , sendLog(repository)
        , uploadImage(repository)
        , uploadLogFile(repository)
    {
    }

    // Gives a task. SupportChatBloc passes false while it retries within an outage it has already
    // noted.
    ConnectSupportChatUseCase connect;
    CloseSupportChatUseCase close;
    GetSupportMessagesUseCase getMessages;
    SendSupportMessageUseCase sendMessage;
    ChangeSupportMessageStatusUseCase changeMessageStatus;
    ChangeSupportTicketStatusUseCase changeTicketStatus;
    DeleteSupportMessagesUseCase deleteMessages;
    RateSupportOperatorUseCase rateOperator;
    GetSupportFeatureFlagsUseCase getFeatureFlags;
    SendSupportLogUseCase sendLog;
    UploadSupportImageUseCase uploadImage;
    UploadSupportLogFileUseCase uploadLogFile;
};

} // namespace kelvara::support
