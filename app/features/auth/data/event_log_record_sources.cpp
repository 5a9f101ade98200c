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
