#include "chat_kit/message_text.h"

#include "chat_kit/email_matcher.h"
#include "models/chat/emoji_only_text.h"
#include "ui_kit/text/formatting_spans.h"
#include "ui_kit/text/text_runs.h"

#include <QRegularExpression>

namespace kelvara::chat_kit {
namespace {

QTextCharFormat formatOf(ui::RunFormat format)
{
    QTextCharFormat chars;
    switch (format) {
    case ui::RunFormat::bold:
        chars.setFontWeight(QFont::Bold);
        break;
    case ui::RunFormat::italic:
        chars.setFontItalic(true);
        break;
    case ui::RunFormat::strikeOut:
        chars.setFontStrikeOut(true);
        break;
    case ui::RunFormat::monospace:
        chars.setFontFamilies({QStringLiteral("monospace")});
        chars.setFontFixedPitch(true);
        break;
    case ui::RunFormat::plain:
        break;
    }
    return chars;
}

class Builder {
public:
    explicit Builder(QColor linkColour)
        : m_linkColour(linkColour)
    {
    }

    // Appends a run in its style, with its web addresses linked.
    void appendWithLinks(const QString &run, const QTextCharFormat &style)
    {
        for (const auto &part : ui::linkifyRuns(run, {})) {
            const auto url = part.link ? ui::webLinkUrl(*part.link) : std::nullopt;
            append(part.text, style, url);
        }
    }

    // Appends a run, e-mail addresses first: an address's domain is no web link.
    void appendRun(const QString &run, const QTextCharFormat &style)
    {
        if (!run.contains(u'@')) {
            appendWithLinks(run, style);
            return;
        }
        static const QRegularExpression email(kEmailPattern);
        qsizetype last = 0;
        auto matches = email.globalMatch(run);
        while (matches.hasNext()) {
            const auto match = matches.next();
            appendWithLinks(run.mid(last, match.capturedStart() - last), style);
            append(match.captured(), style, mailtoUrl(match.captured()));
            last = match.capturedEnd();
        }
        appendWithLinks(run.mid(last), style);
    }

    MessageText take() { return std::move(m_text); }

private:
    void append(const QString &part, QTextCharFormat style, const std::optional<QUrl> &url)
    {
        if (part.isEmpty())
            return;
        const qsizetype start = m_text.text.size();
        m_text.text += part;
        if (url) {
            style.setFontUnderline(true);
            style.setForeground(m_linkColour);
            m_text.links.append({start, part.size(), *url});
        }
        if (style != QTextCharFormat())
            m_text.formats.append({int(start), int(part.size()), style});
    }

    QColor m_linkColour;
    MessageText m_text;
};

} // namespace

MessageText formatMessageText(const QString &source, const QColor &linkColour)
{
    if (models::isEmojiOnlyText(source))
        return {source, {}, {}, true};
    Builder builder(linkColour);
    for (const auto &span : ui::formatSpans(source, ui::chatFormattingPatterns())) {
        if (span.format == ui::RunFormat::plain)
            builder.appendRun(span.text, {});
        else
            builder.appendRun(span.text.mid(1, span.text.size() - 2), formatOf(span.format));
    }
    return builder.take();
}

} // namespace kelvara::chat_kit
