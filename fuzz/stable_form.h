#pragma once

// A record a reader accepts must be kept as it is: its written form reads back to a record
// that writes the same form.
#include "base/values/json_form.h"

#include <cstdlib>

namespace kelvara::fuzz {

template <class T> void expectStableForm(const T &value)
{
    const Json written = toJson(value);
    const FailureOr<T> again = readJson<T>(written);
    if (!again || toJson(*again) != written)
        std::abort();
    static_cast<void>(toText(value));
}

} // namespace kelvara::fuzz
