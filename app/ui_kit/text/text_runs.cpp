#include "ui_kit/text/text_runs.h"

#include "ui_kit/text/web_address_scanner.h"

using namespace Qt::StringLiterals;

namespace kelvara::ui {

namespace {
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
    const WebAddressScanner scanner(text);
    qsizetype last = 0;
    qsizetype from = 0;
    while (const auto span = scanner.next(from)) {
        from = span->end;
        const QString address = text.mid(span->start, span->end - span->start);
        // Only web addresses become links: "file:", "javascript:" and UNC forms stay text.
        const bool followsScheme = span->start > 0 && (text.at(span->start - 1) == u':' ||
                                                       text.at(span->start - 1) == u'\\' ||
                                                       text.at(span->start - 1) == u'/');
        if (followsScheme || !webLinkUrl(address))
            continue;
        if (span->start > last)
            appendHighlighted(out, text.mid(last, span->start - last), query, std::nullopt);
        appendHighlighted(out, address, query, address);
        last = span->end;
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
