#include "base/failures/failure.h"

#include "base/failures/failure_dispatch.h"

namespace kelvara {

bool operator==(const Failure &a, const Failure &b)
{
    if (a.kindIndex() != b.kindIndex())
        return false;
    return failures::visitKind(a, [&](const auto &kind) {
        using K = std::remove_cvref_t<decltype(kind)>;
        return kind == *b.as<K>();
    });
}

std::size_t qHash(const Failure &failure, std::size_t seed)
{
    return failures::visitKind(failure,
                               [&](const auto &kind) { return values::hashOf(kind, seed); });
}

QString failureText(const Failure &failure)
{
    return failures::visitKind(failure, [](const auto &kind) { return toText(kind); });
}

} // namespace kelvara
