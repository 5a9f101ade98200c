#pragma once

#include "base/values/fields.h"

#include <QString>

#include <variant>

// The payload of a successful code request: which of the three things the marketplace did.
namespace kelvara::models {

namespace code_payload {

struct CodeSent {
    QString authMethod;
    int ttl = 0;     // seconds until a new code may be requested
    QString sticker; // sent back with the code
};
KELVARA_CASE(CodeSent, "CodePayloadModel", "codeSent", authMethod, ttl, sticker);
KELVARA_JSON_KEYS(CodeSent, authMethod, "auth_method");
KELVARA_SECRETS(CodeSent, sticker);

struct CaptchaNeeded {
    QString captcha; // the captcha image, carried as text
};
KELVARA_CASE(CaptchaNeeded, "CodePayloadModel", "captchaNeeded", captcha);

struct WaitingResend {
    int ttl = 0;
};
KELVARA_CASE(WaitingResend, "CodePayloadModel", "waitingResend", ttl);

} // namespace code_payload

using CodePayloadModel =
    std::variant<code_payload::CodeSent, code_payload::CaptchaNeeded, code_payload::WaitingResend>;

} // namespace kelvara::models
