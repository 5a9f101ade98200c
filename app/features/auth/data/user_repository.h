#pragma once

#include "base/failures/failure.h"
#include "models/auth/auth_cubit_state.h"
#include "models/profile/user_info_model.h"
#include "protocol/account/account_calls.h"
#include "protocol/event_log/event_log_sink.h"

#include <qcoro/qcorotask.h>

namespace kelvara::auth {

// AuthService operations of the sign-in, through the call wrapper, one
// event-log record each (none for a marketplace user without an account).
class UserRepository {
public:
    UserRepository(protocol::AccountCalls &calls, protocol::EventLogSink &log)
        : m_calls(calls)
        , m_log(log)
    {
    }

    QCoro::Task<FailureOr<models::GuestCredentials>> guestSignIn(QString displayName);
    QCoro::Task<FailureOr<models::UserInfoModel>> registerUser(QString name, QString email);
    // NotFoundFailure: the marketplace user has no account yet.
    QCoro::Task<FailureOr<models::UserInfoModel>> getUserInfoIfExists();

private:
    protocol::AccountCalls &m_calls;
    protocol::EventLogSink &m_log;
};

} // namespace kelvara::auth
