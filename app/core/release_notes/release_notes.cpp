#include "core/release_notes/release_notes.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelvara::core {
namespace {

std::optional<QList<qint64>> versionParts(const QString &version)
{
    QList<qint64> parts;
    for (const QString &part : version.split(u'.')) {
        const bool digits =
            !part.isEmpty() && part.size() <= 12 &&
            std::all_of(part.cbegin(), part.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (!digits)
            return std::nullopt;
        parts.append(part.toLongLong());
    }
    return parts;
}

} // namespace

ReleaseNotes releaseNotesIn(const ReleaseNotesDocument &document, const QString &languageCode)
{
    if (languageCode == u"en"_s) {
        return {document.appVersion, document.whatsAddedEn, document.whatsFixedEn,
                document.whatsImprovementsEn};
    }
    return {document.appVersion, document.whatsAddedRu, document.whatsFixedRu,
            document.whatsImprovementsRu};
}

std::optional<bool> isNewerVersion(const QString &loaded, const QString &lastShown)
{
    const auto newer = versionParts(loaded);
    const auto older = versionParts(lastShown);
    if (!newer || !older)
        return std::nullopt;
    const qsizetype count = std::max(newer->size(), older->size());
    for (qsizetype i = 0; i < count; ++i) {
        const qint64 a = newer->value(i, 0);
        const qint64 b = older->value(i, 0);
        if (a != b)
            return a > b;
    }
    return false;
}

} // namespace kelvara::core
