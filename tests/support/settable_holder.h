#pragma once

#include "base/state/state_holder.h"

#include <variant>
#include <vector>

namespace kelvara::testing {

// A holder whose state the test sets, for the values a page only reads. With an event union it
// also keeps every event a page adds, in order, and raises the effects the test gives it.
template <class State, class Event = NoEvent, class Effect = NoEffect>
class SettableHolder final : public StateHolder<State, Event, Effect> {
public:
    explicit SettableHolder(State initial = {})
        : StateHolder<State, Event, Effect>(std::move(initial))
    {
        if constexpr (state_detail::IsVariant<Event>::value)
            recordEvery(static_cast<Event *>(nullptr));
    }
    void set(State next) { this->publish(std::move(next)); }
    void raiseEffect(Effect effect) { this->raise(std::move(effect)); }

    [[nodiscard]] const std::vector<Event> &events() const { return m_events; }
    void clearEvents() { m_events.clear(); }
    // The events of one case, in order.
    template <class Case> [[nodiscard]] std::vector<Case> eventsOf() const
    {
        std::vector<Case> found;
        for (const Event &event : m_events)
            if (const auto *e = std::get_if<Case>(&event))
                found.push_back(*e);
        return found;
    }

private:
    template <class... Cases> void recordEvery(std::variant<Cases...> *)
    {
        (this->template on<Cases>([this](const Cases &e) { m_events.push_back(Event(e)); }), ...);
    }

    std::vector<Event> m_events;
};

} // namespace kelvara::testing
