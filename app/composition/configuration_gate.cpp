#include "composition/configuration_gate.h"

#include "base/state/failure_or_task.h"

#include <utility>

namespace kelvara::composition {

ConfigurationGate::~ConfigurationGate()
{
    // Still closed: every waiting row ends unmade, so its coroutines finish and are freed.
    for (const std::coroutine_handle<> waiting : std::exchange(m_waiting, {}))
        waiting.resume();
}

QCoro::Task<FailureOr<Unit>> ConfigurationGate::open(LoadedAddresses addresses)
{
    if (!m_open) {
        m_locator.addInstance(std::make_shared<LoadedAddresses>(std::move(addresses)));
        m_open = true;
        // Each row is made before the next one wakes: a later row may build on an earlier one.
        for (const std::coroutine_handle<> waiting : std::exchange(m_waiting, {}))
            waiting.resume();
    }
    if (!m_made) {
        FailureOr<Unit> made = Unit{};
        for (auto &row : m_rows) {
            FailureOr<Unit> one = co_await row;
            if (!one && made)
                made = std::move(one);
        }
        m_rows.clear();
        m_made = std::move(made);
    }
    co_return *m_made;
}

} // namespace kelvara::composition
