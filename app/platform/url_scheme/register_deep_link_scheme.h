#pragma once

#include "platform/url_scheme/url_scheme_registrar.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace kelvara::platform {

// Points the "kelvara" scheme at the running program, off the UI thread (the start lets it run
// on unawaited).
// Never fails: a refusal is logged as "Failed to add deep link scheme" and start-up goes on.
QCoro::Task<> registerDeepLinkScheme(std::shared_ptr<UrlSchemeRegistrar> registrar,
                                     QString executablePath);

} // namespace kelvara::platform
