#include "features/auth/data/http_log_masking.h"

using namespace Qt::StringLiterals;

namespace kelvara::auth {

QString loggableHeader(const QByteArray &name, const QByteArray &value)
{
    const QByteArray lower = name.toLower();
    const bool secret = lower == "cookie" || lower == "set-cookie" || lower == "authorization" ||
                        lower.contains("token") || lower.contains("validation-key");
    return QString::fromLatin1(name) + u": "_s + (secret ? u"***"_s : QString::fromUtf8(value));
}

} // namespace kelvara::auth
