#pragma once

#include <QString>

#include <vector>

namespace kelvara::ui {

// How a marked run of the chat input is drawn; the markers stay in the text.
enum class RunFormat { plain, bold, italic, strikeOut, monospace };

struct FormattingPattern {
    QString marker;
    QString pattern;
    QString replacement; // empty and unused when drawing
    RunFormat format;
};

// The chat input's four rules, in order: *bold*, _italic_, ~struck~, `monospace`.
const std::vector<FormattingPattern> &chatFormattingPatterns();

struct FormattedSpan {
    QString text;
    RunFormat format;
    friend bool operator==(const FormattedSpan &, const FormattedSpan &) = default;
};

// The styled children of the text: gaps (also empty ones) plain, matches with their rule.
std::vector<FormattedSpan> formatSpans(const QString &text,
                                       const std::vector<FormattingPattern> &patterns);

} // namespace kelvara::ui
