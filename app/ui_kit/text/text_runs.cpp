#include "ui_kit/text/text_runs.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kelvara::ui {

namespace {
// Hostile texts can be long; the address pattern is linear, but the cap keeps a paste of a
// whole book from stalling the UI thread.
constexpr qsizetype kMaxLinkifiedLength = 20000;

const QRegularExpression &addressPattern()
{
    static const QRegularExpression pattern(
        uR"(((https?:\/\/)?(www\.)?[\w.-]+\.[a-zA-Z]{2,6}(:\d+)?(\/[\w@:%_+.~#?&//=~-]*)?))"_s,
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

void appendHighlighted(std::vector<TextRun> &out, const QString &text, const QString &query,
                       const std::optional<QString> &link)
{
    if (query.isEmpty()) {
        out.push_back({text, false, link});
        return;
    }
    const QString lowerText = text.toLower();
    const QString lowerQuery = query.toLower();
    qsizetype from = 0;
    for (;;) {
        const auto at = lowerText.indexOf(lowerQuery, from);
        if (at < 0)
            break;
        if (at > from)
            out.push_back({text.mid(from, at - from), false, link});
        out.push_back({text.mid(at, query.size()), true, link});
        from = at + query.size();
    }
    if (from < text.size() || out.empty())
        out.push_back({text.mid(from), false, link});
}
} // namespace

std::vector<TextRun> highlightRuns(const QString &text, const QString &query)
{
    std::vector<TextRun> out;
    appendHighlighted(out, text, query, std::nullopt);
    return out;
}

std::vector<TextRun> linkifyRuns(const QString &text, const QString &query)
{
    std::vector<TextRun> out;
    if (text.size() > kMaxLinkifiedLength) {
        appendHighlighted(out, text, query, std::nullopt);
        return out;
    }
    qsizetype last = 0;
    auto it = addressPattern().globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        const QString address = match.captured(0);
        // Only web addresses become links: "file:", "javascript:" and UNC forms stay text.
        const bool followsScheme =
            match.capturedStart() > 0 && (text.at(match.capturedStart() - 1) == u':' ||
                                          text.at(match.capturedStart() - 1) == u'\\' ||
                                          text.at(match.capturedStart() - 1) == u'/');
        if (followsScheme || !webLinkUrl(address))
            continue;
        if (match.capturedStart() > last)
            appendHighlighted(out, text.mid(last, match.capturedStart() - last), query,
                              std::nullopt);
        appendHighlighted(out, address, query, address);
        last = match.capturedEnd();
    }
    if (last < text.size())
        appendHighlighted(out, text.mid(last), query, std::nullopt);
    return out;
}

std::optional<QUrl> webLinkUrl(const QString &address)
{
    const QString full =
        address.startsWith(u"http"_s, Qt::CaseInsensitive) ? address : u"https://"_s + address;
    const QUrl url(full, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http"_s && scheme != u"https"_s))
        return std::nullopt;
    return url;
}

} // namespace kelvara::ui
