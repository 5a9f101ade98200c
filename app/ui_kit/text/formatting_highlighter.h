#pragma once

#include "ui_kit/text/formatting_spans.h"

#include <QSyntaxHighlighter>

namespace kelvara::ui {

// Draws the chat input's marked runs bold, italic, struck or monospace; the text itself,
// and what is sent, keeps its markers.
class FormattingHighlighter final : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit FormattingHighlighter(
        QTextDocument *document,
        std::vector<FormattingPattern> patterns = chatFormattingPatterns());

protected:
    void highlightBlock(const QString &text) override;

private:
    std::vector<FormattingPattern> m_patterns;
};

} // namespace kelvara::ui
