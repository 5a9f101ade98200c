#pragma once

#include "base/state/state_holder.h"

namespace kelvara::testing {

// A holder whose state the test sets, for the values a page only reads.
template <class State> class SettableHolder final : public StateHolder<State, NoEvent> {
public:
    explicit SettableHolder(State initial = {})
        : StateHolder<State, NoEvent>(std::move(initial))
    {
    }
    void set(State next) { this->publish(std::move(next)); }
};

} // namespace kelvara::testing
