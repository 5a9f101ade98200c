#pragma once

namespace kelvara::core {

// Registers the assets the core reads (network configuration, release notes). A static
// library's resources need this once per process before the first read; idempotent.
void initCoreAssets();

} // namespace kelvara::core
