#pragma once

namespace kelvara::testing {

// How long a test waits for a state it expects before it fails. A passing test never waits
// this out, so it is generous: the sanitizers and a loaded machine make every step of a
// meeting several times slower than on a quiet one.
inline constexpr int kStateWaitMs = 30000;

} // namespace kelvara::testing
