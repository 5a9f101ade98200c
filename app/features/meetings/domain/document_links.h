#pragma once

#include <QByteArray>
#include <QRectF>
#include <QSizeF>
#include <QUrl>

#include <vector>

namespace kelvara::meetings {

// A link area of a page, in points from the page's top left corner.
struct DocumentLink {
    QRectF area;
    QUrl target;
};

struct DocumentPageLinks {
    QSizeF pageSize; // points
    std::vector<DocumentLink> links;
};

// The pages of a document's link sidecar (written at build time from `qpdf --json`:
// {"pages": [{"size": [w, h], "links": [{"rect": [x1, y1, x2, y2], "uri": "..."}]}]}, PDF
// points from the bottom left). A link without a target, or with a bad rectangle, is left out;
// a sidecar that does not read gives no pages.
[[nodiscard]] std::vector<DocumentPageLinks> readDocumentLinks(const QByteArray &sidecar);

} // namespace kelvara::meetings
