#include "core/routing/route_location.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace kelvara::core {
namespace {

bool hasControlCharacters(const QString &text)
{
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return true;
    return false;
}

struct SplitLocation {
    QStringList segments; // decoded
    QString query;
};

std::optional<SplitLocation> split(const QString &location)
{
    if (location.size() > maxLocationLength || !location.startsWith(u'/') ||
        hasControlCharacters(location))
        return std::nullopt;
    QString rest = location.left(location.indexOf(u'#'));
    QString query;
    if (const qsizetype mark = rest.indexOf(u'?'); mark >= 0) {
        query = rest.mid(mark + 1);
        rest.truncate(mark);
    }
    if (rest.size() > 1 && rest.endsWith(u'/'))
        rest.chop(1);
    SplitLocation result{{}, query};
    if (rest == u"/")
        return result;
    const QStringList raw = rest.mid(1).split(u'/');
    for (const QString &segment : raw) {
        const QString decoded = QUrl::fromPercentEncoding(segment.toUtf8());
        if (decoded.isEmpty() || decoded == u"." || decoded == u".." || decoded.contains(u'/') ||
            hasControlCharacters(decoded))
            return std::nullopt;
        result.segments.append(decoded);
    }
    return result;
}

} // namespace

bool isWellFormedLocation(const QString &location)
{
    return split(location).has_value();
}

QString locationPath(const QString &location)
{
    QString path = location.left(location.indexOf(u'#'));
    return path.left(path.indexOf(u'?'));
}

std::optional<RouteMatch> matchLocation(const RouteTable &table, const QString &location)
{
    const auto parts = split(location);
    if (!parts)
        return std::nullopt;
    for (const RouteDef &route : table.routes()) {
        const QStringList pattern = route.path.mid(1).split(u'/');
        if (pattern.size() != parts->segments.size())
            continue;
        RouteMatch match{&route, {}, QUrlQuery(parts->query), location};
        bool matches = true;
        for (qsizetype i = 0; i < pattern.size() && matches; ++i) {
            if (pattern[i].startsWith(u':'))
                match.parameters.insert(pattern[i].mid(1), parts->segments[i]);
            else
                matches = pattern[i] == parts->segments[i];
        }
        if (matches)
            return match;
    }
    return std::nullopt;
}

std::optional<QString> locationFor(const RouteTable &table, const QString &name,
                                   const QHash<QString, QString> &parameters,
                                   const QUrlQuery &query)
{
    const RouteDef *route = table.find(name);
    if (!route)
        return std::nullopt;
    QStringList segments;
    for (const QString &segment : route->path.mid(1).split(u'/')) {
        if (!segment.startsWith(u':')) {
            segments.append(segment);
            continue;
        }
        const QString value = parameters.value(segment.mid(1));
        if (value.isEmpty())
            return std::nullopt;
        segments.append(QString::fromLatin1(QUrl::toPercentEncoding(value)));
    }
    QString location = u"/"_s + segments.join(u'/');
    if (!query.isEmpty())
        location += u'?' + query.toString(QUrl::FullyEncoded);
    return location;
}

} // namespace kelvara::core
