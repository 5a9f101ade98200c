#pragma once

#include "ui_kit/text/input_formatters.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QPlainTextEdit;

namespace kelvara::ui {

// The product's text input: label (with a red "*" when required), a filled rounded box
// outlined on hover, focus and error, and one message line below (the error, else the help).
class AppTextField final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString label{};
        bool required = false;
        QString hint{};
        std::optional<QString> errorText{};
        std::optional<QString> helperText{};
        bool enabled = true;
        bool readOnly = false;
        int minLines = 1;
        int maxLines = 1;
        std::optional<int> maxLength{};
        bool showCounter = false;
        int contentPadding = 20;
        // The message line keeps its room while empty, so an error that comes and goes
        // moves nothing around the field.
        bool keepMessageLine = false;
        bool centred = false;
        std::vector<InputFormatter> formatters{}; // after the leading textFieldFormatterA
    };
    explicit AppTextField(Options options, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    void setErrorText(std::optional<QString> error);
    void setHelperText(std::optional<QString> helper);
    void setLabel(QString label);
    void setHint(const QString &hint);
    void setEnabledField(bool enabled);
    void addTrailing(QWidget *trailing);
    // A part inside the box, before the text: 16 px before it and 8 after.
    void setPrefix(QWidget *prefix);
    void setOnTap(std::function<void()> onTap); // picker fields
    QWidget *input() const;
    bool multiLine() const { return m_options.maxLines != 1; }

    // The outline drawn now: colour and width (width 0 when none).
    std::pair<QColor, int> outline() const;
    QColor fillColor() const;
    QString messageText() const;
    QString counterText() const;
    QRect boxRect() const;
    QSize sizeHint() const override;

Q_SIGNALS:
    void textChanged(const QString &text);
    void submitted(const QString &text);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int labelHeight() const;
    int boxHeight() const;
    bool focused() const;
    void restyleInput();

    Options m_options;
    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_multi = nullptr;
    std::vector<QWidget *> m_trailing;
    QWidget *m_prefix = nullptr;
    std::function<void()> m_onTap{};
    bool m_hovered = false;
};

// The older single-line input written in the brand font: label, input, error or note line.
class KitTextField final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString label{};
        QString hint{};
        std::optional<QString> note{};
        std::optional<QString> error{};
        bool disabled = false;
        std::optional<int> maxLength{};
        bool noteItalic = false;
        std::vector<InputFormatter> formatters{}; // after the leading textFieldFormatterA
    };
    explicit KitTextField(Options options, QWidget *parent = nullptr);
    QLineEdit *input() const { return m_line; }
    void setError(std::optional<QString> error);
    void setLabel(QString label);
    void setHint(const QString &hint);
    // Inside the input: a leading icon with 8 px each side, a trailing view with 8 px after,
    // each in a slot at least 32 x 32.
    void setLeading(QWidget *leading);
    void setTrailing(QWidget *trailing);
    QColor textColor() const; // of label, message and input, by disabled / error / normal
    QColor hintColor() const; // of the hint and of the leading and trailing parts
    QString messageText() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    void restyle();
    Options m_options;
    QLineEdit *m_line;
    QWidget *m_leading = nullptr;
    QWidget *m_trailing = nullptr;
};

} // namespace kelvara::ui
