#pragma once

#include "base/values/value_macros.h"

#include <QMetaType>
#include <QString>

namespace kelvara::auth {

// A code the marketplace sent: the sticker to send back with it, how long it is
// valid, and the phone (digits) it went to.
struct ConfirmationCodeEntity {
    QString sticker;
    int ttl = 0;
    QString phone;
};
KELVARA_FIELDS(ConfirmationCodeEntity, sticker, ttl, phone);
KELVARA_SECRETS(ConfirmationCodeEntity, sticker, phone);

} // namespace kelvara::auth

Q_DECLARE_METATYPE(kelvara::auth::ConfirmationCodeEntity)
