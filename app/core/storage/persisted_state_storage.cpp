#include "core/storage/persisted_state_storage.h"

#include "base/values/json_form.h"
#include "core/storage/state_persistence.h"

using namespace Qt::StringLiterals;

namespace kelvara::core {

Q_LOGGING_CATEGORY(lcPersistedState, "kelvara.persisted_state")

QCoro::Task<FailureOr<std::shared_ptr<PersistedStateStorage>>>
PersistedStateStorage::build(std::shared_ptr<SerialWorker> worker, QString folder)
{
    const QString name = u"persisted_state"_s;
    auto opening = JsonBox::open(std::move(worker), std::move(folder), name);
    auto box = co_await std::move(opening);
    if (!box)
        co_return failureOf(box.error());
    co_return std::make_shared<PersistedStateStorage>(std::move(*box));
}

PersistedStateStorage::PersistedStateStorage(std::shared_ptr<JsonBox> box)
    : m_box(std::move(box))
{
}

std::optional<Json> PersistedStateStorage::readStoredStateMap(const std::string &key) const
{
    return m_box->value(key);
}

QCoro::Task<FailureOr<Unit>> PersistedStateStorage::persistStateEntry(const std::string &key,
                                                                      Json entry)
{
    return m_box->put(key, std::move(entry));
}

QCoro::Task<FailureOr<Unit>> PersistedStateStorage::keepEntryAside(const std::string &key)
{
    return m_box->keepEntryAside(key);
}

} // namespace kelvara::core
