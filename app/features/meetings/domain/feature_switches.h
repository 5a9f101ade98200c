#pragma once

#include "models/support/feature_flags.h"

#include <QString>

namespace kelvara::meetings {

// The switches the create screens read. Without a holder every feature is on.
[[nodiscard]] inline bool isFeatureEnabled(const models::FeatureFlagsHolder *flags,
                                           const QString &key)
{
    return !flags || models::featureFlagEnabled(flags->state(), key);
}

} // namespace kelvara::meetings
