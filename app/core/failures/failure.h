#pragma once

#include "core/failures/failure_kinds.h"
#include "core/texts/language.h"
#include "core/values/value_macros.h"
#include "core/values/value_text.h"

#include <QString>

#include <concepts>
#include <expected>
#include <type_traits>
#include <utility>
#include <variant>

namespace kelvara {

// Failure kinds are small value records; callers tell them apart by type:
//   if (failure.is<UserBannedFailure>()) ...   if (auto *wait = failure.as<TooManyRequestsFailure>())
#define KELVARA_DECLARE_FAILURE(Kind)                                                              \
    struct Kind {};                                                                                \
    KELVARA_FIELDS(Kind);
KELVARA_FIELDLESS_FAILURES(KELVARA_DECLARE_FAILURE)
#undef KELVARA_DECLARE_FAILURE

// The marketplace asks to wait before the next code request.
struct TooManyRequestsFailure {
    int seconds = 0;
};
KELVARA_FIELDS(TooManyRequestsFailure, seconds);

// The marketplace wants a captcha answered; captcha is the image as the server sent it.
struct CaptchaNeededFailure {
    QString captcha;
};
KELVARA_FIELDS(CaptchaNeededFailure, captcha);

// A repository caught an error it did not expect; error describes it for the event log.
struct UnexpectedFailure {
    QString error;
};
KELVARA_FIELDS(UnexpectedFailure, error);

// A JSON document (a reply, a stored file) that does not have the expected form.
struct JsonFormatFailure {
    QString key;
    QString message;
    QString typeName;
};
KELVARA_FIELDS(JsonFormatFailure, key, message, typeName);

#define KELVARA_FAILURE_ALTERNATIVE(Kind) Kind,
using FailureKind = std::variant<KELVARA_FIELDLESS_FAILURES(KELVARA_FAILURE_ALTERNATIVE)
                                     TooManyRequestsFailure,
                                 CaptchaNeededFailure, UnexpectedFailure, JsonFormatFailure>;
#undef KELVARA_FAILURE_ALTERNATIVE

template <class K, class Variant> struct IsAlternativeOf : std::false_type {};
template <class K, class... Kinds>
struct IsAlternativeOf<K, std::variant<Kinds...>> : std::bool_constant<(std::is_same_v<K, Kinds> || ...)> {};

template <class K>
concept FailureKindType = IsAlternativeOf<K, FailureKind>::value;

// One failure of the closed family; equal when of the same kind with equal fields.
class Failure {
public:
    Failure() : m_kind(UnknownFailure{}) {}

    template <FailureKindType K>
    Failure(K kind) // NOLINT(google-explicit-constructor): a kind is a failure
        : m_kind(std::move(kind))
    {
    }

    template <FailureKindType K> [[nodiscard]] bool is() const
    {
        return std::holds_alternative<K>(m_kind);
    }

    template <FailureKindType K> [[nodiscard]] const K *as() const
    {
        return std::get_if<K>(&m_kind);
    }

    [[nodiscard]] const FailureKind &kind() const { return m_kind; }

    friend bool operator==(const Failure &a, const Failure &b) { return a.m_kind == b.m_kind; }

private:
    FailureKind m_kind;
};

// "UserBannedFailure()", "TooManyRequestsFailure(seconds: 5)". A template, so that the kinds,
// which convert to Failure, keep their own text form.
template <std::same_as<Failure> F> QString kelvaraText(const F &failure)
{
    return toText(failure.kind());
}

inline std::size_t qHash(const Failure &failure, std::size_t seed = 0)
{
    return values::hashOf(failure.kind(), seed);
}

// The message of a failure in the given UI language (the catalogue).
QString failureMessage(const Failure &failure, Language language);

// A wait in seconds as its countdown text: 00:59, 59:59, 01:00:00, 100:00:00.
QString formatRetryDelay(int seconds);

// Results of repositories and use cases: a value or a failure, never an exception.
template <class T> using FailureOr = std::expected<T, Failure>;

// The value of results that carry none.
using Unit = std::monostate;

// return failureOf(JoinRoomFailure{});
[[nodiscard]] inline std::unexpected<Failure> failureOf(Failure failure)
{
    return std::unexpected<Failure>(std::move(failure));
}

} // namespace kelvara
