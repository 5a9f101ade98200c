#pragma once

#include "base/failures/failure.h"
#include "features/auth/data/confirmation_code.h"
#include "features/auth/data/marketplace_auth_api.h"
#include "protocol/event_log/event_log_sink.h"

#include <qcoro/qcorotask.h>

#include <optional>

namespace kelvara::auth {

// The marketplace sign-in operations as failures and values, one event-log
// record each (phone numbers and codes masked).
class MarketplaceAuthRepository {
public:
    MarketplaceAuthRepository(MarketplaceAuthApi &api, protocol::EventLogSink &log)
        : m_api(api)
        , m_log(log)
    {
    }

    QCoro::Task<FailureOr<ConfirmationCodeEntity>>
    requestConfirmationCode(QString phone, std::optional<QString> captcha);
    QCoro::Task<FailureOr<models::TokensInfoEntity>> signInWithCode(int code, QString sticker);
    // Never fails because of the server: any error is an UnknownFailure to ignore.
    QCoro::Task<FailureOr<Unit>> logoff(models::TokensInfoEntity tokens);

private:
    MarketplaceAuthApi &m_api;
    protocol::EventLogSink &m_log;
};

} // namespace kelvara::auth
