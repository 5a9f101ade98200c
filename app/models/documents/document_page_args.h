#pragma once

#include "base/values/fields.h"

#include <QString>

namespace kelvara::models {

// The arguments of the route "pdfPage": a shipped document's resource path
// ("assets/docs/terms_of_use.pdf") and the title its header shows.
struct DocumentPageArgs {
    QString asset;
    QString title;
};
KELVARA_FIELDS(DocumentPageArgs, asset, title);

} // namespace kelvara::models
