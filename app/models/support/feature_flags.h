#pragma once

#include "base/state/state_holder.h"

#include <QMap>
#include <QString>

namespace kelvara::models {

// The feature switches the support server hands out, by name.
using FeatureFlagMap = QMap<QString, bool>;

// What screens read the switches from; it follows the support server's frames.
using FeatureFlagsHolder = StateHolder<FeatureFlagMap, NoEvent>;

// A switch the server never mentioned is on.
[[nodiscard]] inline bool featureFlagEnabled(const FeatureFlagMap &flags, const QString &key)
{
    return flags.value(key, true);
}

} // namespace kelvara::models
