#pragma once

#include "platform/url_launcher/url_launcher.h"

#include <QString>

#include <memory>

namespace kelvara::composition {

// Opens a document shipped with the program ("assets/docs/terms_of_use.pdf") in the system's
// viewer: the embedded file is copied to `folder` first, off the UI thread, since a viewer
// cannot read the program's resources. Failures are logged.
void openShippedDocument(std::shared_ptr<platform::UrlLauncher> launcher, const QString &asset,
                         const QString &folder);

// Where the copies go: the cache folder of the program.
[[nodiscard]] QString shippedDocumentsFolder();

} // namespace kelvara::composition
