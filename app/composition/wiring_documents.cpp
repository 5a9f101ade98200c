#include "composition/wiring_documents.h"

#include "features/meetings/ui/document_viewer_page.h"
#include "models/documents/document_page_args.h"
#include "platform/url_launcher/url_launcher.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace kelvara::composition {
namespace {
Q_LOGGING_CATEGORY(lcDocuments, "kelvara.document")
}

void installDocuments(core::ServiceLocator &locator, core::Router &router)
{
    core::Router *r = &router;
    auto launcher = locator.locate<platform::UrlLauncher>();
    router.setPageFactory(u"pdfPage"_s, [r, launcher](const core::RouteState &state) {
        const auto *args = std::any_cast<models::DocumentPageArgs>(&state.arguments);
        const models::DocumentPageArgs given = args ? *args : models::DocumentPageArgs{};
        return new meetings::DocumentViewerPage(
            given.title, u":/"_s + given.asset,
            {.openLink =
                 [launcher](const QUrl &url) {
                     if (!platform::openDocumentLink(*launcher, url))
                         qCInfo(lcDocuments) << "a document link was not opened";
                 },
             .back = [r] { r->pop(); }});
    });
}

} // namespace kelvara::composition
