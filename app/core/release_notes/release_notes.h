#pragma once

#include "base/values/fields.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kelvara::core {

// The shipped notes of this version in both languages.
struct ReleaseNotesDocument {
    QString appVersion = QStringLiteral("3.2.0");
    QStringList whatsAddedEn;
    QStringList whatsAddedRu;
    QStringList whatsFixedEn;
    QStringList whatsFixedRu;
    QStringList whatsImprovementsEn;
    QStringList whatsImprovementsRu;
};
KELVARA_FIELDS(ReleaseNotesDocument, appVersion, whatsAddedEn, whatsAddedRu, whatsFixedEn,
               whatsFixedRu, whatsImprovementsEn, whatsImprovementsRu);
KELVARA_JSON_DEFAULTS(ReleaseNotesDocument, appVersion, whatsAddedEn, whatsAddedRu, whatsFixedEn,
                      whatsFixedRu, whatsImprovementsEn, whatsImprovementsRu);

// The notes in one language.
struct ReleaseNotes {
    QString appVersion = QStringLiteral("3.2.0");
    QStringList whatsAdded;
    QStringList whatsFixed;
    QStringList whatsImprovements;
};
KELVARA_FIELDS(ReleaseNotes, appVersion, whatsAdded, whatsFixed, whatsImprovements);

// "en" takes the English lists; "ru" and every other language the Russian ones.
[[nodiscard]] ReleaseNotes releaseNotesIn(const ReleaseNotesDocument &document,
                                          const QString &languageCode);

// Whether `loaded` is a later version than `lastShown`, part by part as numbers, a missing
// part counting as 0 ("5.1" is "5.1.0"). Nothing when a part is no decimal number.
[[nodiscard]] std::optional<bool> isNewerVersion(const QString &loaded, const QString &lastShown);

} // namespace kelvara::core
