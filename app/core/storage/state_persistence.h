#pragma once

#include "base/state/detach.h"
#include "core/storage/persisted_state_storage.h"

#include <QLoggingCategory>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace kelvara::core {

Q_DECLARE_LOGGING_CATEGORY(lcPersistedState)

// A state read back from its entry; `problems` names what fell back to a default.
template <class State> struct DecodedState {
    State state;
    QStringList problems;
};

// How one holder type keeps its state: a fixed entry key and the entry's two forms.
template <class State> struct StateEntryCodec {
    std::string key;
    // Nothing: this state is not to be written (the previous entry stays).
    std::function<std::optional<Json>(const State &)> encode;
    std::function<FailureOr<DecodedState<State>>(const Json &entry)> decode;
};

// Restores a holder's state from the storage and writes its later states back. Writes are
// not awaited; they reach the file in the order they were made.
template <class State> class StatePersistence {
public:
    StatePersistence(std::shared_ptr<PersistedStateStorage> storage, StateEntryCodec<State> codec)
        : m_storage(std::move(storage))
        , m_codec(std::move(codec))
    {
    }

    // The stored state, or `initial` when nothing is stored or the entry cannot be read
    // (the unreadable entry is kept aside first). The result is written back at once.
    State restore(const State &initial)
    {
        State restored = initial;
        if (const auto entry = m_storage->readStoredStateMap(m_codec.key)) {
            auto decoded = m_codec.decode(*entry);
            if (!decoded) {
                qCWarning(lcPersistedState).noquote()
                    << "[StatePersistence]" << QString::fromStdString(m_codec.key)
                    << "restored to its initial state:" << toText(decoded.error());
                keepAside();
            } else {
                if (!decoded->problems.isEmpty()) {
                    qCWarning(lcPersistedState).noquote()
                        << "[StatePersistence]" << QString::fromStdString(m_codec.key)
                        << "kept its defaults for:" << decoded->problems.join(u"; ");
                    keepAside();
                }
                restored = std::move(decoded->state);
            }
        }
        write(restored);
        return restored;
    }

    void write(const State &state)
    {
        if (auto entry = m_codec.encode(state))
            detach(store(m_storage, m_codec.key, std::move(*entry)),
                   QStringLiteral("StatePersistence: storing ") +
                       QString::fromStdString(m_codec.key));
    }

private:
    void keepAside()
    {
        detach(report(m_storage->keepEntryAside(m_codec.key), m_codec.key),
               QStringLiteral("StatePersistence: keeping aside ") +
                   QString::fromStdString(m_codec.key));
    }

    static QCoro::Task<> store(std::shared_ptr<PersistedStateStorage> storage, std::string key,
                               Json entry)
    {
        auto storing = report(storage->persistStateEntry(key, std::move(entry)), key);
        co_await std::move(storing);
    }

    static QCoro::Task<> report(QCoro::Task<FailureOr<Unit>> work, std::string key)
    {
        const auto done = co_await std::move(work);
        if (!done) {
            qCWarning(lcPersistedState).noquote()
                << "[StatePersistence] cannot store" << QString::fromStdString(key) << ":"
                << toText(done.error());
        }
    }

    std::shared_ptr<PersistedStateStorage> m_storage;
    StateEntryCodec<State> m_codec;
};

} // namespace kelvara::core
