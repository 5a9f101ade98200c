#include "features/auth/domain/display_name_rules.h"

#include "core/texts/texts_table.h"
#include "features/auth/domain/auth_texts.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kelvara::auth {

std::optional<QString> guestNameError(const QString &text, Language language)
{
    if (text.isEmpty())
        return textsIn<AuthTexts>(language).nameMustBeFilled;
    if (text.trimmed().size() >= 2)
        return std::nullopt;
    return textsIn<AuthTexts>(language).nameTooShort;
}

std::optional<QString> displayNameError(const QString &text, Language language)
{
    static const QRegularExpression allowed(u"^[a-zA-Z\u0430-\u044F\u0410-\u042F0-9_\\-.\\s]+$"_s);
    const AuthTexts &texts = textsIn<AuthTexts>(language);
    const QString trimmed = text.trimmed();
    const QString length = texts.nameLength;
    if (trimmed.isEmpty())
        return length;
    if (!allowed.match(trimmed).hasMatch())
        return texts.nameAllowedCharacters;
    if (trimmed.size() < 2 || trimmed.size() > 50)
        return length;
    return std::nullopt;
}

} // namespace kelvara::auth

namespace kelvara::auth {

QString filterNameInput(const QString &text)
{
    static const QRegularExpression refused(
        QStringLiteral("[^a-zA-Z\u0430-\u044F\u0410-\u042F0-9_.\\- ]"));
    QString kept = text;
    kept.remove(refused);
    return kept.left(50);
}

} // namespace kelvara::auth
