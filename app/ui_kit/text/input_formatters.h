#pragma once

#include <QString>

#include <functional>
#include <vector>

class QLineEdit;
class QPlainTextEdit;

namespace kelvara::ui {

// An input's editing rule: from the text before and after an edit, the text to keep.
using InputFormatter = std::function<QString(const QString &before, const QString &after)>;

// Applied first to every input: control characters (line breaks and tabs aside), unpaired
// surrogates and bidirectional overrides are dropped, so a paste can't hide or reorder text.
InputFormatter textFieldFormatterA();
// Names, addresses and codes: no blank at the start and never two blanks in a row.
InputFormatter textFieldFormatterB();
// At most limit characters (whole code points); a longer edit is cut at the limit.
InputFormatter maxLengthFormatter(int limit);

// textFieldFormatterA, then the given formatters in order.
QString applyInputFormatters(const std::vector<InputFormatter> &formatters, const QString &before,
                             const QString &after);

// Runs the formatters on every edit the user makes in the input; the caret keeps its place
// relative to the end of the text.
void formatEdits(QLineEdit *input, std::vector<InputFormatter> formatters);
void formatEdits(QPlainTextEdit *input, std::vector<InputFormatter> formatters);

} // namespace kelvara::ui
