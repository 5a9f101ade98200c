#include "platform/files/safe_file_name.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kelvara::platform {
namespace {

bool refused(QChar c)
{
    // Controls, and what Windows keeps for paths, devices and wildcards.
    return c.unicode() < 0x20 || c.unicode() == 0x7f ||
           (c.unicode() >= 0x80 && c.unicode() < 0xa0) || u":<>\"|?*/\\"_s.contains(c) ||
           c.category() == QChar::Other_Format;
}

bool isDeviceName(const QString &name)
{
    // The device is named by the part before the first point, whatever the extension.
    static const QRegularExpression device(u"^(CON|PRN|AUX|NUL|COM[0-9]|LPT[0-9])$"_s,
                                           QRegularExpression::CaseInsensitiveOption);
    const QString stem = name.section(u'.', 0, 0).trimmed();
    return device.match(stem).hasMatch();
}

// The first characters of `text` that take at most `bytes` in UTF-8, never half a pair.
QString fitBytes(const QString &text, qsizetype bytes)
{
    qsizetype used = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        const bool pair =
            text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        const qsizetype size = text.mid(end, length).toUtf8().size();
        if (used + size > bytes)
            break;
        used += size;
        end += length;
    }
    return text.left(end);
}

qsizetype utf8Size(const QString &text)
{
    return text.toUtf8().size();
}

// A leading point starts a hidden name, not an extension.
qsizetype extensionStart(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? dot : -1;
}

QString withoutTrailingDotsAndBlanks(QString name)
{
    while (!name.isEmpty() && (name.back() == u'.' || name.back().isSpace()))
        name.chop(1);
    return name;
}

} // namespace

QString safeFileName(const QString &name)
{
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    QString cleaned;
    for (const QChar c : name.mid(slash + 1))
        cleaned.append(refused(c) ? u'_' : c);
    cleaned = withoutTrailingDotsAndBlanks(cleaned.trimmed());
    if (isDeviceName(cleaned))
        cleaned.prepend(u'_');
    if (utf8Size(cleaned) > kMaxSafeNameBytes) {
        // Shorten the stem, keeping a short extension.
        const qsizetype dot = extensionStart(cleaned);
        const QString extension =
            dot >= 0 && cleaned.size() - dot <= 16 ? cleaned.mid(dot) : QString();
        cleaned = fitBytes(cleaned.left(cleaned.size() - extension.size()),
                           kMaxSafeNameBytes - utf8Size(extension)) +
                  extension;
        cleaned = withoutTrailingDotsAndBlanks(cleaned);
    }
    return cleaned.isEmpty() ? u"file"_s : cleaned;
}

QString numberedFileName(const QString &safeName, int number)
{
    if (number <= 0)
        return safeName;
    const qsizetype dot = extensionStart(safeName);
    const QString extension = dot >= 0 ? safeName.mid(dot) : QString();
    const QString suffix = u" (%1)"_s.arg(number) + extension;
    const QString stem = safeName.left(safeName.size() - extension.size());
    return fitBytes(stem, kMaxSafeNameBytes - utf8Size(suffix)) + suffix;
}

} // namespace kelvara::platform
