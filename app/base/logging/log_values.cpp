#include "base/logging/log_values.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include <array>

using namespace Qt::StringLiterals;

namespace kelvara::logs {
namespace {

// Query fields whose values are secrets or personal: matched as parts of the field's name,
// so "access_token", "inviteCode" and "phoneNumber" are all caught.
bool isSecretField(const QString &name)
{
    static constexpr std::array<QStringView, 11> parts = {u"token",  u"code",   u"pass", u"pwd",
                                                          u"secret", u"key",    u"auth", u"cookie",
                                                          u"phone",  u"msisdn", u"sign"};
    const QString lower = name.toLower();
    for (const QStringView part : parts)
        if (lower.contains(part))
            return true;
    return false;
}

// A number in international form; bare digit runs are left alone, ids are full of them.
const QRegularExpression &phonePattern()
{
    static const QRegularExpression pattern(u"(?<![\\w+])\\+\\d(?:[ ().-]?\\d){9,14}(?!\\d)"_s);
    return pattern;
}

// Phones masked, and control characters written as %XX so that a value never breaks a line
// or drives a terminal.
QString shownText(QString text)
{
    text.replace(phonePattern(), kLoggedMask.toString());
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            shown += u'%' + QString::number(c.unicode(), 16).rightJustified(2, u'0').toUpper();
        else
            shown += c;
    }
    return shown;
}

} // namespace

QString cappedForLog(QStringView value)
{
    if (value.size() <= kMaxLoggedChars)
        return value.toString();
    return value.first(kMaxLoggedChars).toString() + u"…("_s + QString::number(value.size()) +
           u" chars)"_s;
}

QString linkForLog(const QString &link)
{
    // Parsing the whole of a huge value costs more than logging deserves: the part shown is
    // the part masked, and the length still tells the rest.
    const QStringView head = QStringView(link).first(std::min(link.size(), kMaxLoggedChars * 4));
    QUrl url(head.toString(), QUrl::TolerantMode);
    const bool isAddress =
        url.isValid() && (!url.scheme().isEmpty() || head.contains(u'?') || head.contains(u'@'));
    QString shown;
    if (isAddress) {
        if (!url.userInfo().isEmpty())
            url.setUserInfo(kLoggedMask.toString());
        if (url.hasQuery()) {
            QUrlQuery query(url);
            auto items = query.queryItems(QUrl::FullyEncoded);
            for (auto &[name, value] : items)
                if (isSecretField(QUrl::fromPercentEncoding(name.toUtf8())))
                    value = kLoggedMask.toString();
            query.setQueryItems(items);
            url.setQuery(query);
        }
        shown = shownText(url.toString());
    } else {
        // Not an address Qt reads, but it may still carry user info.
        static const QRegularExpression userInfo(u"//[^/?#@\\s]*@"_s);
        shown = shownText(head.toString().replace(userInfo, u"//***@"_s));
    }
    if (link.size() <= kMaxLoggedChars && shown.size() <= kMaxLoggedChars)
        return shown;
    return QStringView(shown).first(std::min(shown.size(), kMaxLoggedChars)).toString() + u"…("_s +
           QString::number(link.size()) + u" chars)"_s;
}

QString commandLineForLog(const QStringList &arguments)
{
    // A handful of arguments is a real command line; the count tells of the rest.
    constexpr qsizetype kShownArguments = 4;
    QJsonArray shown;
    for (const QString &argument : arguments.first(std::min(arguments.size(), kShownArguments)))
        shown.append(linkForLog(argument));
    if (arguments.size() > kShownArguments)
        shown.append(QString(u"…("_s + QString::number(arguments.size()) + u" arguments)"_s));
    return QString::fromUtf8(QJsonDocument(shown).toJson(QJsonDocument::Compact));
}

} // namespace kelvara::logs
