#include "ui_kit/text/web_address_scanner.h"

namespace kelvara::ui {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isWord(QChar c)
{
    return isAsciiLetter(c) || isAsciiDigit(c) || c == u'_';
}

bool isHost(QChar c)
{
    return isWord(c) || c == u'.' || c == u'-';
}

bool isPath(QChar c)
{
    return isWord(c) || QStringView(u"@:%_+.~#?&/=-").contains(c);
}

qsizetype lettersFrom(const QString &text, qsizetype at, qsizetype most)
{
    qsizetype count = 0;
    while (count < most && at + count < text.size() && isAsciiLetter(text.at(at + count)))
        ++count;
    return count;
}

bool startsWithAt(const QString &text, qsizetype at, QStringView prefix)
{
    return QStringView(text).sliced(at).startsWith(prefix, Qt::CaseInsensitive);
}

} // namespace

WebAddressScanner::WebAddressScanner(const QString &text)
    : m_text(text)
    , m_lastDotOfRun(static_cast<std::size_t>(text.size()), -1)
{
    qsizetype runStart = 0;
    while (runStart < text.size()) {
        if (!isHost(text.at(runStart))) {
            ++runStart;
            continue;
        }
        qsizetype runEnd = runStart;
        qsizetype lastDot = -1;
        while (runEnd < text.size() && isHost(text.at(runEnd))) {
            if (text.at(runEnd) == u'.' && lettersFrom(text, runEnd + 1, 2) == 2)
                lastDot = runEnd;
            ++runEnd;
        }
        for (qsizetype i = runStart; i < runEnd; ++i)
            m_lastDotOfRun[static_cast<std::size_t>(i)] = lastDot;
        runStart = runEnd;
    }
}

std::optional<AddressSpan> WebAddressScanner::next(qsizetype from) const
{
    for (qsizetype start = from; start < m_text.size(); ++start) {
        if (const auto end = matchEndAt(start))
            return AddressSpan{start, *end};
    }
    return std::nullopt;
}

std::optional<qsizetype> WebAddressScanner::matchEndAt(qsizetype start) const
{
    // With a scheme the host must follow it: without, "http" cannot hold a dot. "www." needs
    // no branch of its own: it belongs to the host's run and ends at the same dot.
    qsizetype hostStart = start;
    if (startsWithAt(m_text, start, u"https://"))
        hostStart += 8;
    else if (startsWithAt(m_text, start, u"http://"))
        hostStart += 7;
    return hostEndAt(hostStart);
}

std::optional<qsizetype> WebAddressScanner::hostEndAt(qsizetype hostStart) const
{
    if (hostStart >= m_text.size() || !isHost(m_text.at(hostStart)))
        return std::nullopt;
    const qsizetype dot = m_lastDotOfRun[static_cast<std::size_t>(hostStart)];
    if (dot < hostStart + 1) // the host needs one character before its dot
        return std::nullopt;
    const qsizetype afterLetters = dot + 1 + lettersFrom(m_text, dot + 1, 6);
    return tailEnd(afterLetters);
}

qsizetype WebAddressScanner::tailEnd(qsizetype afterLetters) const
{
    qsizetype end = afterLetters;
    if (end + 1 < m_text.size() && m_text.at(end) == u':' && isAsciiDigit(m_text.at(end + 1))) {
        ++end;
        while (end < m_text.size() && isAsciiDigit(m_text.at(end)))
            ++end;
    }
    if (end < m_text.size() && m_text.at(end) == u'/') {
        ++end;
        while (end < m_text.size() && isPath(m_text.at(end)))
            ++end;
    }
    return end;
}

} // namespace kelvara::ui
