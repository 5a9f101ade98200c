#include "features/auth/data/user_repository.h"

#include "base/failures/shown_failure.h"
#include "base/state/failure_or_task.h"

using namespace Qt::StringLiterals;

namespace kelvara::auth {
namespace {
using protocol::LogEventType;
using protocol::LogType;
} // namespace

QCoro::Task<FailureOr<models::GuestCredentials>> UserRepository::guestSignIn(QString displayName)
{
    const auto reply = co_await m_calls.guestRegister(displayName);
    if (reply) {
        m_log.logEvent(LogEventType::guestAuthSuccess, LogType::info,
                       u"Guest authentication successful for "_s + displayName);
        co_return *reply;
    }
    if (reply.error().isFailure()) {
        m_log.logEvent(LogEventType::guestAuthFailure, LogType::error,
                       u"Guest authentication failed for "_s + displayName);
        co_return failureOf(shownFailure(reply.error().failure, GuestSignInFailure{}));
    }
    qWarning().noquote() << "[UserRepository] guest sign-in:" << protocol::describe(reply.error());
    m_log.logEvent(LogEventType::guestAuthFailure, LogType::error,
                   u"Guest authentication error: "_s + protocol::describe(reply.error()));
    co_return failureOf(GuestSignInFailure{});
}

QCoro::Task<FailureOr<models::UserInfoModel>> UserRepository::registerUser(QString name,
                                                                           QString email)
{
    const auto reply = co_await m_calls.login(name, email);
    if (!reply) {
        m_log.logEvent(LogEventType::createZqAuthUserFailure, LogType::error,
                       u"Failed to register user"_s);
        co_return failureOf(reply.error().isFailure()
                                ? shownFailure(reply.error().failure, UnknownFailure{})
                                : Failure(UnknownFailure{}));
    }
    m_log.logEvent(LogEventType::createZqAuthUserSuccess, LogType::info,
                   u"User registered successfully: "_s + email);
    co_return *reply;
}

QCoro::Task<FailureOr<models::UserInfoModel>> UserRepository::getUserInfoIfExists()
{
    const auto reply = co_await m_calls.getUserInfoIfExists();
    if (reply) {
        m_log.logEvent(LogEventType::getUserInfoSuccess, LogType::info,
                       u"User information retrieved successfully"_s);
        co_return *reply;
    }
    if (reply.error().isFailure()) {
        if (reply.error().failure.is<NotFoundFailure>())
            co_return failureOf(NotFoundFailure{});
        m_log.logEvent(LogEventType::getUserInfoFailure, LogType::error,
                       u"Failed to retrieve user information"_s);
        co_return failureOf(reply.error().failure);
    }
    m_log.logEvent(LogEventType::getUserInfoFailure, LogType::error,
                   u"Unknown error while retrieving user information"_s);
    co_return failureOf(UnknownFailure{});
}

} // namespace kelvara::auth
