#include "ui_kit/text/input_formatters.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QValidator>

#include <memory>

namespace kelvara::ui {

namespace {
bool isBidiControl(char32_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E ||
           c == 0x200F || c == 0x061C;
}

// The caret position in kept for a caret at position in edited, counted from the end.
int caretAfter(const QString &edited, const QString &kept, int position)
{
    return std::clamp(int(kept.size()) - (int(edited.size()) - position), 0, int(kept.size()));
}
} // namespace

InputFormatter textFieldFormatterA()
{
    return [](const QString &, const QString &after) {
        QString kept;
        kept.reserve(after.size());
        for (qsizetype i = 0; i < after.size(); ++i) {
            const QChar c = after.at(i);
            if (c.isHighSurrogate() && i + 1 < after.size() && after.at(i + 1).isLowSurrogate()) {
                kept += c;
                kept += after.at(++i);
                continue;
            }
            if (c.isSurrogate() || isBidiControl(c.unicode()))
                continue;
            if (c.category() == QChar::Other_Control && c != u'\n' && c != u'\t')
                continue;
            kept += c;
        }
        return kept;
    };
}

InputFormatter textFieldFormatterB()
{
    return [](const QString &, const QString &after) {
        QString kept;
        kept.reserve(after.size());
        for (const QChar c : after) {
            if (c == u' ' && (kept.isEmpty() || kept.back() == u' '))
                continue;
            kept += c;
        }
        return kept;
    };
}

InputFormatter maxLengthFormatter(int limit)
{
    return [limit](const QString &, const QString &after) {
        qsizetype end = 0;
        for (int count = 0; count < limit && end < after.size(); ++count)
            end += (after.at(end).isHighSurrogate() && end + 1 < after.size()) ? 2 : 1;
        return after.left(end);
    };
}

QString applyInputFormatters(const std::vector<InputFormatter> &formatters, const QString &before,
                             const QString &after)
{
    QString kept = textFieldFormatterA()(before, after);
    for (const auto &formatter : formatters)
        kept = formatter(before, kept);
    return kept;
}

namespace {
// The line edit asks its validator about every change and takes the text it hands back, so the
// kept text is the only one the input ever reports.
class FormattingValidator final : public QValidator {
public:
    FormattingValidator(std::vector<InputFormatter> formatters, QObject *parent)
        : QValidator(parent)
        , m_formatters(std::move(formatters))
    {
    }
    State validate(QString &text, int &position) const override
    {
        const QString kept = applyInputFormatters(m_formatters, m_last, text);
        position = caretAfter(text, kept, position);
        text = kept;
        m_last = kept;
        return Acceptable;
    }

private:
    std::vector<InputFormatter> m_formatters;
    mutable QString m_last;
};
} // namespace

void formatEdits(QLineEdit *input, std::vector<InputFormatter> formatters)
{
    input->setValidator(new FormattingValidator(std::move(formatters), input));
}

void formatEdits(QPlainTextEdit *input, std::vector<InputFormatter> formatters)
{
    auto last = std::make_shared<QString>(input->toPlainText());
    QObject::connect(input, &QPlainTextEdit::textChanged, input,
                     [input, last, formatters = std::move(formatters)] {
                         const QString edited = input->toPlainText();
                         const QString kept = applyInputFormatters(formatters, *last, edited);
                         *last = kept;
                         if (kept == edited)
                             return;
                         const int caret = caretAfter(edited, kept, input->textCursor().position());
                         const QSignalBlocker block(input);
                         input->setPlainText(kept);
                         QTextCursor cursor = input->textCursor();
                         cursor.setPosition(caret);
                         input->setTextCursor(cursor);
                     });
}

} // namespace kelvara::ui
