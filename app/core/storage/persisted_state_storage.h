#pragma once

#include "core/storage/json_box.h"

#include <memory>
#include <optional>
#include <string>

namespace kelvara::core {

// The one store of the persisted state holders (sign-in, settings): an entry per holder
// type, kept in the application-data folder. Built once at start, before any holder.
class PersistedStateStorage final {
public:
    static QCoro::Task<FailureOr<std::shared_ptr<PersistedStateStorage>>>
    build(std::shared_ptr<SerialWorker> worker, QString folder);

    explicit PersistedStateStorage(std::shared_ptr<JsonBox> box);

    [[nodiscard]] std::optional<Json> readStoredStateMap(const std::string &key) const;
    // Writes are stored in the order they are issued.
    QCoro::Task<FailureOr<Unit>> persistStateEntry(const std::string &key, Json entry);
    // Keeps an entry that could not be restored before it is replaced.
    QCoro::Task<FailureOr<Unit>> keepEntryAside(const std::string &key);

private:
    std::shared_ptr<JsonBox> m_box;
};

} // namespace kelvara::core
