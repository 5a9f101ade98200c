#include "ui_kit/text/formatting_highlighter.h"

namespace kelvara::ui {

FormattingHighlighter::FormattingHighlighter(QTextDocument *document,
                                             std::vector<FormattingPattern> patterns)
    : QSyntaxHighlighter(document)
    , m_patterns(std::move(patterns))
{
}

void FormattingHighlighter::highlightBlock(const QString &text)
{
    int at = 0;
    for (const auto &span : formatSpans(text, m_patterns)) {
        QTextCharFormat format;
        switch (span.format) {
        case RunFormat::plain:
            break;
        case RunFormat::bold:
            format.setFontWeight(700);
            break;
        case RunFormat::italic:
            format.setFontItalic(true);
            break;
        case RunFormat::strikeOut:
            format.setFontStrikeOut(true);
            break;
        case RunFormat::monospace:
            format.setFontFamilies({QStringLiteral("monospace")});
            break;
        }
        if (span.format != RunFormat::plain)
            setFormat(at, int(span.text.size()), format);
        at += int(span.text.size());
    }
}

} // namespace kelvara::ui
