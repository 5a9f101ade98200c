/*
 * Gives tests a StateHolder without any logic of its own: events are stored in the order they
 * arrive, while states and effects come from the test, which plays the holder's part itself.
 */
#pragma once

#include "base/state/state_holder.h"
#include "models/devices/hardware_bloc_event.h"
#include "models/devices/hardware_bloc_state.h"
#include "models/room/room_prepare_values.h"

#include <variant>
#include <vector>

namespace kelvara::testing {

// A holder that keeps what the screen sends and publishes what the test sets.
template <class State, class Event, class Effect = NoEffect>
class Scripted : public StateHolder<State, Event, Effect> {
public:
    explicit Scripted(State initial)
        : StateHolder<State, Event, Effect>(std::move(initial))
    {
        // The null pointer is never read. Its type lets recordEach deduce the variant's cases and
        // register one handler for each.
        recordEach(static_cast<Event *>(nullptr));
    }
    void ask(Effect effect) { this->raise(std::move(effect)); }
    void set(State next) { this->publish(std::move(next)); }
    // Edits a copy of the current state and publishes it whole, so several fields change in one
    // step.
    template <class F> void change(F edit)
    {
        State next = this->state();
        edit(next);
        set(std::move(next));
    }
    // Copies the events of one case in sending order. Nothing is cleared, so counts run from the
    // holder's construction.
    template <class Case> [[nodiscard]] std::vector<Case> sent() const
    {
        std::vector<Case> found;
        for (const auto &event : events)
            if (const auto *c = std::get_if<Case>(&event))
                found.push_back(*c);
        return found;
    }

    std::vector<Event> events;

private:
    template <class... Cases> void recordEach(std::variant<Cases...> *)
    {
        (this->template on<Cases>([this](const Cases &c) { events.emplace_back(c); }), ...);
    }
};

using ScriptedPrepare =
    Scripted<models::RoomPrepareState, models::RoomPrepareEvent, models::RoomPrepareEffect>;
using ScriptedHardware = Scripted<models::HardwareBlocState, models::HardwareBlocEvent>;

} // namespace kelvara::testing
