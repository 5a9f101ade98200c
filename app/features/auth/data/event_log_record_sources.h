#pragma once

#include "core/database/logs_table_access.h"
#include "core/storage/key_value_cache.h"
#include "models/profile/user_info_model.h"
#include "protocol/event_log/log_model.h"
#include "protocol/event_log/send_log_event.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace kelvara::auth {

// What the event logger stores, sends and stamps its records with: the local table, the
// server (through the call wrapper, so an expired session is refreshed first) and the id
// of the user kept under "user_key".
class EventLogRecordSources final {
public:
    EventLogRecordSources(std::shared_ptr<core::LogsTableAccess> logs,
                          protocol::SendLogEventUseCase &sender,
                          std::shared_ptr<core::KeyValueCache> preferences);

    // Nothing when "user_key" is absent, empty or unreadable.
    [[nodiscard]] std::optional<models::UserInfoModel> readStoredUser() const;
    // The stored user's id, or the empty text; never fails.
    [[nodiscard]] QString readStoredUserKey() const;

private:
    std::shared_ptr<core::LogsTableAccess> m_logs;
    protocol::SendLogEventUseCase &m_sender;
    std::shared_ptr<core::KeyValueCache> m_preferences;
};

} // namespace kelvara::auth
