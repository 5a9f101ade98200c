/*
 * Reports a PDF document's readiness to a callback, either straight away or through a status
 * connection that cuts itself at the first Ready.
 */
#include "features/meetings/ui/pdf_ready_callback.h"

#include <QPdfDocument>

#include <memory>

namespace kelvara::meetings {

void onceDocumentReady(QPdfDocument *document, QObject *context, std::function<void()> ready)
{
    if (document->status() == QPdfDocument::Status::Ready) {
        ready();
        return;
    }
    // Shared, because the lambda is built before connect returns the handle it later needs for
    // disconnecting.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection =
        QObject::connect(document, &QPdfDocument::statusChanged, context,
                         [connection, ready = std::move(ready)](QPdfDocument::Status status) {
                             if (status != QPdfDocument::Status::Ready)
                                 return;
                             QObject::disconnect(*connection);
                             ready();
                         });
}

} // namespace kelvara::meetings
