/*
 * Reads the link areas of a document's pages from a JSON sidecar and turns them into view
 * coordinates. Input that is not the expected JSON gives an empty list, and a link that cannot be
 * used is skipped without affecting its neighbours.
 */
#include "features/meetings/domain/document_links.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kelvara::meetings {
namespace {

// The corners come as left, bottom, right, top. On a page 800 high, [100, 700, 200, 720] becomes x
// 100, y 80, width 100, height 20. normalized() puts swapped corners right, and an area without
// width or height is refused.
std::optional<QRectF> areaOf(const QJsonValue &rect, qreal pageHeight)
{
    const QJsonArray corners = rect.toArray();
    if (corners.size() != 4)
        return std::nullopt;
    for (const auto &corner : corners)
        if (!corner.isDouble())
            return std::nullopt;
    // PDF's y grows upwards from the bottom; the view's downwards from the top.
    const QRectF area = QRectF(QPointF(corners[0].toDouble(), pageHeight - corners[3].toDouble()),
                               QPointF(corners[2].toDouble(), pageHeight - corners[1].toDouble()))
                            .normalized();
    if (area.isEmpty())
        return std::nullopt;
    return area;
}

} // namespace

std::vector<DocumentPageLinks> readDocumentLinks(const QByteArray &sidecar)
{
    const QJsonArray pages = QJsonDocument::fromJson(sidecar).object().value(u"pages"_s).toArray();
    std::vector<DocumentPageLinks> read;
    for (const auto &entry : pages) {
        const QJsonObject page = entry.toObject();
        const QJsonArray size = page.value(u"size"_s).toArray();
        DocumentPageLinks links{.pageSize = {size.at(0).toDouble(), size.at(1).toDouble()},
                                .links = {}};
        for (const auto &item : page.value(u"links"_s).toArray()) {
            const QJsonObject link = item.toObject();
            const QUrl target(link.value(u"uri"_s).toString(), QUrl::StrictMode);
            const auto area = areaOf(link.value(u"rect"_s), links.pageSize.height());
            if (area && target.isValid() && !target.isEmpty())
                links.links.push_back({*area, target});
        }
        // Pages without usable links are added too, so an index in the result matches the page's
        // place in the sidecar.
        read.push_back(std::move(links));
    }
    return read;
}

} // namespace kelvara::meetings
