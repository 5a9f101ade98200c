#pragma once

#include "base/values/value_macros.h"

#include <QString>

namespace kelvara::support {

// The support chat's shown texts (read with textsIn<SupportTexts>(language) or
// textsOf<SupportTexts>(widget), core/texts/texts_table.h).
struct SupportTexts {
    QString problemSolved;
    QString problemNotSolved;
    QString fileLimitTitle;
    QString fileLimitDescription; // followed by the number of files over the limit
    QString rateTitle;
    QString thanksTitle;
    QString rate;
    QString textCopied;
    QString imageRefused;
    QString uploadFailed;

    static const SupportTexts russian;
    static const SupportTexts english;
};
KELVARA_FIELDS(SupportTexts, problemSolved, problemNotSolved, fileLimitTitle, fileLimitDescription,
               rateTitle, thanksTitle, rate, textCopied, imageRefused, uploadFailed);

} // namespace kelvara::support
