#pragma once

#include "base/failures/failure_kinds.h"
#include "base/language.h"
#include "base/values/unit.h"
#include "base/values/value_macros.h"
#include "base/values/value_text.h"

#include <QString>

#include <concepts>
#include <expected>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

namespace kelvara {

// Failure kinds are small value records; callers tell them apart by type:
//   if (failure.is<UserBannedFailure>()) ...
//   if (auto *wait = failure.as<TooManyRequestsFailure>()) ...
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

template <class... Kinds> struct FailureKindList {
    static constexpr int count = int(sizeof...(Kinds));

    // The position of K in the list, -1 when K is no failure kind.
    template <class K> static constexpr int indexOf()
    {
        int index = -1;
        int position = 0;
        ((std::is_same_v<K, Kinds> ? (index = position, ++position) : ++position), ...);
        return index;
    }
};

#define KELVARA_FAILURE_KIND(Kind) Kind,
// Every kind, in catalogue order.
using FailureKinds =
    FailureKindList<KELVARA_FIELDLESS_FAILURES(KELVARA_FAILURE_KIND) TooManyRequestsFailure,
                    CaptchaNeededFailure, UnexpectedFailure, JsonFormatFailure>;
#undef KELVARA_FAILURE_KIND

template <class K>
concept FailureKindType = FailureKinds::indexOf<K>() >= 0;

// One failure of the closed family; equal when of the same kind with equal fields. The kind
// is kept as its position plus the shared kind value, so that copying a failure stays cheap
// and users do not instantiate the whole family.
class Failure {
public:
    Failure()
        : Failure(UnknownFailure{})
    {
    }

    template <FailureKindType K>
    Failure(K kind) // NOLINT(google-explicit-constructor): a kind is a failure
        : m_index(FailureKinds::indexOf<K>())
    {
        if constexpr (!std::is_empty_v<K>)
            m_kind = std::make_shared<const K>(std::move(kind));
    }

    template <FailureKindType K> [[nodiscard]] bool is() const
    {
        return m_index == FailureKinds::indexOf<K>();
    }

    template <FailureKindType K> [[nodiscard]] const K *as() const
    {
        if (!is<K>())
            return nullptr;
        if constexpr (std::is_empty_v<K>) {
            static const K value{};
            return &value;
        } else {
            return static_cast<const K *>(m_kind.get());
        }
    }

    // The position of the kind in FailureKinds.
    [[nodiscard]] int kindIndex() const { return m_index; }

    friend bool operator==(const Failure &a, const Failure &b);

private:
    int m_index;
    std::shared_ptr<const void> m_kind; // null for kinds without fields
};

// "UserBannedFailure()", "TooManyRequestsFailure(seconds: 5)".
QString failureText(const Failure &failure);

// A template, so that the kinds, which convert to Failure, keep their own text form.
template <std::same_as<Failure> F> QString kelvaraText(const F &failure)
{
    return failureText(failure);
}

std::size_t qHash(const Failure &failure, std::size_t seed = 0);

// The message of a failure in the given UI language (the catalogue).
QString failureMessage(const Failure &failure, Language language);

// A wait in seconds as its countdown text: 00:59, 59:59, 01:00:00, 100:00:00.
QString formatRetryDelay(int seconds);

// Results of repositories and use cases: a value or a failure, never an exception.
template <class T> using FailureOr = std::expected<T, Failure>;

// return failureOf(JoinRoomFailure{});
[[nodiscard]] inline std::unexpected<Failure> failureOf(Failure failure)
{
    return std::unexpected<Failure>(std::move(failure));
}

} // namespace kelvara
