#include "ui_kit/text/avatar_initials.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace kelvara::ui {

namespace {
// The first count code points of word, never half a surrogate pair.
QString leadingCodePoints(const QString &word, int count)
{
    int end = 0;
    for (int i = 0; i < count && end < word.size(); ++i)
        end += (word.at(end).isHighSurrogate() && end + 1 < word.size() &&
                word.at(end + 1).isLowSurrogate())
                   ? 2
                   : 1;
    return word.left(end);
}
int codePointCount(const QString &word)
{
    return int(word.toUcs4().size());
}
} // namespace

QString avatarInitials(const QString &name)
{
    if (name.isEmpty())
        return u"\u2014"_s;
    const QStringList words = name.trimmed().split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return u"  "_s;
    if (words.size() >= 2)
        return (leadingCodePoints(words[0], 1) + leadingCodePoints(words[1], 1)).toUpper();
    const QString &word = words[0];
    return leadingCodePoints(word, codePointCount(word) == 1 ? 1 : 2).toUpper();
}

} // namespace kelvara::ui
