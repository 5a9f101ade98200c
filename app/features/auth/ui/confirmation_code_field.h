#pragma once

#include <QWidget>

class QLineEdit;

namespace kelvara::auth {

// Six digit cells over one input: digits only, at most six; the sixth digit completes
// the code. Error cells outline every cell in the error colour; read-only ignores input.
class ConfirmationCodeField final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLength = 6;
    static constexpr int kCell = 52;
    static constexpr int kGap = 8;

    explicit ConfirmationCodeField(QWidget *parent = nullptr);

    [[nodiscard]] QLineEdit *input() const { return m_input; }
    [[nodiscard]] QString text() const;
    void clear();
    void setShowErrorCells(bool show);
    void setReadOnly(bool readOnly);
    [[nodiscard]] bool showsErrorCells() const { return m_errorCells; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void changed(const QString &text);
    void completed(const QString &text);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_input;
    bool m_errorCells = false;
};

} // namespace kelvara::auth
