#include "features/auth/domain/display_name_rules.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kelvara::auth {

std::optional<QString> guestNameError(const QString &text, bool russian)
{
    if (text.isEmpty())
        return russian ? u"Необходимо заполнить"_s : u"Must be filled"_s;
    if (text.trimmed().size() >= 2)
        return std::nullopt;
    return russian ? u"Имя не может быть короче двух символов"_s
                   : u"Name cannot be shorter than two characters"_s;
}

std::optional<QString> displayNameError(const QString &text, bool russian)
{
    static const QRegularExpression allowed(u"^[a-zA-Zа-яА-Я0-9_\\-.\\s]+$"_s);
    const QString trimmed = text.trimmed();
    const QString length = russian ? u"От 2 до 50 символов"_s : u"From 2 to 50 characters"_s;
    if (trimmed.isEmpty())
        return length;
    if (!allowed.match(trimmed).hasMatch())
        return russian ? u"Допустимы: а-Я, a-Z, 0-9, _, -, . и пробелы"_s
                       : u"Allowed: а-Я, a-Z, 0-9, _, -, . and spaces"_s;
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
