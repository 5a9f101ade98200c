#include "core/holders/pending_navigation_holder.h"

namespace kelvara::core {

PendingNavigationHolder::PendingNavigationHolder(QObject *parent)
    : StateHolder(PendingNavigationState{}, parent)
{
    on<RememberDeferredLocation>([this](const RememberDeferredLocation &event) {
        publish({event.location, state().pendingRoomLink});
    });
    on<SetPendingRoomLink>([this](const SetPendingRoomLink &event) {
        publish({state().deferredLocation, event.link});
    });
}

} // namespace kelvara::core
