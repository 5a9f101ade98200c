#pragma once

#include "models/records/background_models.h"
#include "protocol/grpc/call_error.h"

#include <qcoro/qcorotask.h>

namespace kelvara::protocol {

class ServerErrorMapper;

// AuthService's background calls, each through the call wrapper. The listing reads the reply
// through its proto3 JSON form.
class BackgroundCalls final {
public:
    explicit BackgroundCalls(ServerErrorMapper &calls)
        : m_calls(calls)
    {
    }

    QCoro::Task<CallResult<models::GetBackgroundsResponseModel>>
    getBackgrounds(models::GetBackgroundsRequestModel page);
    QCoro::Task<CallResult<Unit>> deleteBackground(qint64 backgroundId);
    QCoro::Task<CallResult<Unit>> updateSelectedBackground(qint64 backgroundId);

private:
    ServerErrorMapper &m_calls;
};

} // namespace kelvara::protocol
