#pragma once

#include <QWidget>

#include <array>

class QLineEdit;
class QVariantAnimation;

namespace kelvara::auth {

// Six digit cells over one input: digits only, at most six; the sixth digit completes
// the code. Error cells outline every cell in the error colour; read-only ignores input.
// A cell whose digit changes grows into place from a smaller scale.
class ConfirmationCodeField final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLength = 6;
    static constexpr int kCell = 52;
    static constexpr int kGap = 8;
    static constexpr int kCellChangeMs = 180;
    static constexpr qreal kCellStartScale = 0.6;

    explicit ConfirmationCodeField(QWidget *parent = nullptr);

    [[nodiscard]] QLineEdit *input() const { return m_input; }
    [[nodiscard]] QString text() const;
    void clear();
    void setShowErrorCells(bool show);
    void setReadOnly(bool readOnly);
    [[nodiscard]] bool showsErrorCells() const { return m_errorCells; }
    [[nodiscard]] qreal cellScale(int index) const;
    QSize sizeHint() const override;

Q_SIGNALS:
    void changed(const QString &text);
    void completed(const QString &text);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void animateChangedCells(const QString &text);

    QLineEdit *m_input;
    bool m_errorCells = false;
    QString m_shownDigits;
    std::array<QVariantAnimation *, kLength> m_cellGrowth{};
};

} // namespace kelvara::auth
