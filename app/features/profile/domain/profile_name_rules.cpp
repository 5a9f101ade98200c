#include "features/profile/domain/profile_name_rules.h"

#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace kelvara::profile {
namespace {
bool isAdmittedCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
           (u >= 0x0430 && u <= 0x044F) || (u >= 0x0410 && u <= 0x042F) || u == u'_' || u == u'.' ||
           u == u'-' || u == u' ';
}
} // namespace

bool hasOnlyNameCharacters(const QString &text)
{
    static const QRegularExpression allowed(u"^[a-zA-Z\u0430-\u044F\u0410-\u042F0-9_.\\-\\s]*$"_s);
    return allowed.match(text).hasMatch();
}

QString admittedNameInput(const QString &text)
{
    QString kept;
    for (const QChar c : text)
        if (isAdmittedCharacter(c) && kept.size() < kMaxNameLength)
            kept.append(c);
    return kept;
}

std::optional<QString> serverBirthDate(const QString &entered)
{
    const QStringList parts = entered.split(u'.');
    if (parts.size() != 3 || parts.contains(QString()))
        return std::nullopt;
    return parts[2] + u'-' + parts[1] + u'-' + parts[0];
}

QString fileNameFromPath(const QString &path)
{
    return path.section(u'\\', -1);
}

} // namespace kelvara::profile
