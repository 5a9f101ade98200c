#pragma once

#include "models/records/background_models.h"
#include "protocol/grpc/call_error.h"

#include <qcoro/qcorotask.h>

namespace kelvara::protocol {

// AuthService's background calls, each through the call wrapper. The listing reads the reply
// through its proto3 JSON form. Made by the backend module (GrpcBackgroundCalls).
class BackgroundCalls {
public:
    virtual ~BackgroundCalls() = default;

    virtual QCoro::Task<CallResult<models::GetBackgroundsResponseModel>>
    getBackgrounds(models::GetBackgroundsRequestModel page) = 0;
    virtual QCoro::Task<CallResult<Unit>> deleteBackground(qint64 backgroundId) = 0;
    virtual QCoro::Task<CallResult<Unit>> updateSelectedBackground(qint64 backgroundId) = 0;
};

} // namespace kelvara::protocol
