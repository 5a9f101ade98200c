/*
 * Declares the gRPC implementation of BackgroundCalls, a stateless layer over a call wrapper it
 * borrows.
 */
#pragma once

#include "protocol/account/background_calls.h"

namespace kelvara::protocol {

class ServerErrorMapper;

class GrpcBackgroundCalls final : public BackgroundCalls {
public:
    explicit GrpcBackgroundCalls(ServerErrorMapper &calls)
        : m_calls(calls)
    {
    }

    QCoro::Task<CallResult<models::GetBackgroundsResponseModel>>
    getBackgrounds(models::GetBackgroundsRequestModel page) override;
    QCoro::Task<CallResult<Unit>> deleteBackground(qint64 backgroundId) override;
    QCoro::Task<CallResult<Unit>> updateSelectedBackground(qint64 backgroundId) override;

private:
    // Not owned, and used by running coroutines, so it must outlive them as well as this object.
    ServerErrorMapper &m_calls;
};

} // namespace kelvara::protocol
