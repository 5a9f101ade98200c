#pragma once

#include "base/state/state_holder.h"
#include "base/values/fields.h"

namespace kelvara::core {

struct PlaceholderState {};
KELVARA_FIELDS(PlaceholderState);

struct PlaceholderEvent {};
KELVARA_CASE(PlaceholderEvent, "PlaceholderEvent", "started");

// The holder the root view provides to the whole tree; it has no behaviour of its own.
class PlaceholderBloc final : public StateHolder<PlaceholderState, PlaceholderEvent> {
public:
    explicit PlaceholderBloc(QObject *parent = nullptr);
};

} // namespace kelvara::core
