#pragma once

#include <QObject>

#include <functional>

class QPdfDocument;

namespace kelvara::meetings {

// Runs `ready` once, when the document first reports it is ready (at once if it already
// is), then lets go of it. Dropped with `context`.
void onceDocumentReady(QPdfDocument *document, QObject *context, std::function<void()> ready);

} // namespace kelvara::meetings
