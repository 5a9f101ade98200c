#include "features/auth/data/log_masking.h"

namespace kelvara::auth {

QString maskedPhone(const QString &phone)
{
    if (phone.size() <= 5)
        return QString(phone.size(), u'*');
    return phone.left(3) + QString(phone.size() - 5, u'*') + phone.right(2);
}

} // namespace kelvara::auth
