#include "core/texts/email_address.h"

#include <QRegularExpression>

namespace kelvara {

bool isValidEmail(const QString &email)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"re(^(([^<>()[\]\\.,;:\s@"]+(\.[^<>()[\]\\.,;:\s@"]+)*)|(".+"))@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,}))$)re"));
    return pattern.match(email).hasMatch();
}

} // namespace kelvara
