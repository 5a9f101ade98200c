/*
 * Formats seconds as padded hours, minutes and seconds; negative input counts as 0, and 3661 gives
 * "01:01:01".
 */
#include "features/polls/ui/countdown_text.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelvara::polls {

QString countdownText(int seconds)
{
    const int s = std::max(seconds, 0);
    return u"%1:%2:%3"_s.arg(s / 3600, 2, 10, QChar(u'0'))
        .arg(s / 60 % 60, 2, 10, QChar(u'0'))
        .arg(s % 60, 2, 10, QChar(u'0'));
}

} // namespace kelvara::polls
