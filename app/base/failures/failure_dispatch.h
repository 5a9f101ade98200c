#pragma once

#include "base/failures/failure.h"

#include <type_traits>

// Calls a handler with the failure's kind value. For the few places that treat every kind
// (catalogue, text form, equality); everyone else asks is<K>() or as<K>().
namespace kelvara::failures {

template <class F, class... Kinds>
decltype(auto) visitKindIn(FailureKindList<Kinds...>, const Failure &failure, F &handler)
{
    using Result = std::invoke_result_t<F &, const UnknownFailure &>;
    using Entry = Result (*)(const Failure &, F &);
    static constexpr Entry table[] = {
        [](const Failure &f, F &h) -> Result { return h(*f.as<Kinds>()); }...};
    return table[failure.kindIndex()](failure, handler);
}

template <class F> decltype(auto) visitKind(const Failure &failure, F &&handler)
{
    return visitKindIn(FailureKinds{}, failure, handler);
}

} // namespace kelvara::failures
