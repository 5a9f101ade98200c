#pragma once

#include "base/values/fields.h"

#include <QString>

namespace kelvara::testing {

// The text form of a read value, or "failure: " and the message of the JSON failure.
template <class T> QString textOrFailure(const FailureOr<T> &read)
{
    if (read)
        return toText(*read);
    if (const auto *format = read.error().template as<JsonFormatFailure>())
        return QStringLiteral("failure: ") + format->message;
    return QStringLiteral("failure: ") + toText(read.error());
}

} // namespace kelvara::testing
