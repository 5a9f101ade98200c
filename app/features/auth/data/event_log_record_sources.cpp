#include "features/auth/data/event_log_record_sources.h"

using namespace Qt::StringLiterals;

namespace kelvara::auth {

EventLogRecordSources::EventLogRecordSources(std::shared_ptr<core::LogsTableAccess> logs,
                                             protocol::SendLogEventUseCase &sender,
                                             std::shared_ptr<core::KeyValueCache> preferences)
    : m_logs(std::move(logs))
    , m_sender(sender)
    , m_preferences(std::move(preferences))
{
}

QCoro::Task<FailureOr<Unit>> EventLogRecordSources::insertLogRow(protocol::LogModel record)
{
    const std::optional<core::LogSqlModel> row = protocol::logRowFromModel(record);
    if (!row)
        co_return failureOf(core::requiredValueMissing(u"timestamp"_s));
    const FailureOr<qint64> inserted = co_await m_logs->insert(*row);
    if (!inserted)
        co_return failureOf(inserted.error());
    co_return FailureOr<Unit>{}; // not Unit{}: QCoro would store it as "no result"
}

QCoro::Task<FailureOr<Unit>> EventLogRecordSources::postLogEvent(protocol::LogModel record)
{
    co_return co_await m_sender.call(std::move(record));
}

std::optional<models::UserInfoModel> EventLogRecordSources::readStoredUser() const
{
    const FailureOr<QString> text = m_preferences->readString(u"user_key"_s);
    if (!text || text->isEmpty())
        return std::nullopt;
    return models::storedUserFromText(text->toUtf8());
}

QString EventLogRecordSources::readStoredUserKey() const
{
    const auto user = readStoredUser();
    return user ? user->userId : QString();
}

} // namespace kelvara::auth
