#pragma once

#include "rig.h"

#include <string>
#include <vector>

namespace kelvara::rig {

struct Scenario {
    const char *name;
    void (*run)(Failures &failures);
};

// Each group's scenarios, in the order they run.
std::vector<Scenario> handOverScenarios();
std::vector<Scenario> windowScenarios();
std::vector<Scenario> startFailureScenarios();
std::vector<Scenario> registryScenarios();
std::vector<Scenario> reliabilityScenarios();
std::vector<Scenario> resourceScenarios();

} // namespace kelvara::rig
