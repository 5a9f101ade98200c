#pragma once

#include <kelvara/app_export.h>

#include <QStringList>

namespace kelvara::app {

// Runs the application until its window closes. A QApplication must exist.
// `entryArguments` are the command-line arguments after the program path.
KELVARA_APP_EXPORT int run(const QStringList &entryArguments);

// Takes the command line of a later start of the program (a meeting link, usually)
// and brings the window to the front.
KELVARA_APP_EXPORT void handOver(const QStringList &commandLine);

} // namespace kelvara::app
