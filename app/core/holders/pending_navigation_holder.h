#pragma once

#include "base/state/state_holder.h"
#include "core/routing/meeting_link.h"

#include <QString>

#include <optional>
#include <variant>

namespace kelvara::core {

struct PendingNavigationState {
    std::optional<QString> deferredLocation;    // asked for while the splash was held
    std::optional<MeetingLink> pendingRoomLink; // a meeting waiting for sign-in
    friend bool operator==(const PendingNavigationState &,
                           const PendingNavigationState &) = default;
};

struct RememberDeferredLocation {
    std::optional<QString> location; // none clears it
};
struct SetPendingRoomLink {
    std::optional<MeetingLink> link; // none clears it
};
using PendingNavigationEvent = std::variant<RememberDeferredLocation, SetPendingRoomLink>;

// The app-wide holder of where to go once start-up or sign-in allows it.
class PendingNavigationHolder final
    : public StateHolder<PendingNavigationState, PendingNavigationEvent> {
public:
    explicit PendingNavigationHolder(QObject *parent = nullptr);
};

} // namespace kelvara::core
