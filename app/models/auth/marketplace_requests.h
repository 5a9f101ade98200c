#pragma once

#include "base/values/fields.h"

#include <QString>

#include <optional>

// Bodies the client sends to the marketplace sign-in service; every key is always written.
namespace kelvara::models {

struct SendConfirmationCodeRequest {
    QString phoneNumber;
    QString captchaToken; // empty when no captcha was solved
    bool savePush = true;
};
KELVARA_FIELDS(SendConfirmationCodeRequest, phoneNumber, captchaToken, savePush);
KELVARA_JSON_KEYS(SendConfirmationCodeRequest, phoneNumber, "phone_number", captchaToken,
                  "captcha_token", savePush, "save_push");
KELVARA_SECRETS(SendConfirmationCodeRequest, phoneNumber, captchaToken);

struct AuthRequest {
    QString sticker;
    int code = 0;                         // the digits the user typed
    std::optional<QString> paymentPubKey; // always sent as null
};
KELVARA_FIELDS(AuthRequest, sticker, code, paymentPubKey);
KELVARA_JSON_KEYS(AuthRequest, paymentPubKey, "payment_pub_key");
KELVARA_SECRETS(AuthRequest, sticker, code);

struct ConfirmSlideAuthRequest {
    QString sticker;
};
KELVARA_FIELDS(ConfirmSlideAuthRequest, sticker);
KELVARA_SECRETS(ConfirmSlideAuthRequest, sticker);

} // namespace kelvara::models
