#include "features/auth/ui/confirmation_code_field.h"

#include "ui_kit/theme/theme_extensions.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace kelvara::auth {

ConfirmationCodeField::ConfirmationCodeField(QWidget *parent)
    : QWidget(parent)
    , m_input(new QLineEdit(this))
{
    setObjectName(u"codeField"_s);
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_input);
    setCursor(Qt::IBeamCursor);
    m_input->setObjectName(u"code"_s);
    m_input->setMaxLength(kLength);
    m_input->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), m_input));
    m_input->setInputMethodHints(Qt::ImhDigitsOnly);
    // The cells are the field's face; the input itself only takes the keys.
    m_input->setFrame(false);
    m_input->setStyleSheet(u"background: transparent; color: transparent;"_s);
    m_input->setGeometry(0, 0, 1, 1);
    for (auto &growth : m_cellGrowth) {
        growth = new QVariantAnimation(this);
        growth->setDuration(kCellChangeMs);
        growth->setEasingCurve(QEasingCurve::InQuad);
        growth->setStartValue(kCellStartScale);
        growth->setEndValue(1.0);
        connect(growth, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    }
    connect(m_input, &QLineEdit::textChanged, this, [this](const QString &text) {
        animateChangedCells(text);
        update();
        Q_EMIT changed(text);
        if (text.size() == kLength)
            Q_EMIT completed(text);
    });
    m_input->installEventFilter(this);
    connect(m_input, &QLineEdit::cursorPositionChanged, this, qOverload<>(&QWidget::update));
}

QString ConfirmationCodeField::text() const
{
    return m_input->text();
}

void ConfirmationCodeField::clear()
{
    m_input->clear();
}

void ConfirmationCodeField::setShowErrorCells(bool show)
{
    if (show != m_errorCells) {
        m_errorCells = show;
        update();
    }
}

void ConfirmationCodeField::setReadOnly(bool readOnly)
{
    m_input->setReadOnly(readOnly);
}

qreal ConfirmationCodeField::cellScale(int index) const
{
    const QVariantAnimation *growth = m_cellGrowth[std::size_t(index)];
    return growth->state() == QAbstractAnimation::Running ? growth->currentValue().toReal() : 1.0;
}

void ConfirmationCodeField::animateChangedCells(const QString &text)
{
    for (int i = 0; i < kLength; ++i)
        if (text.mid(i, 1) != m_shownDigits.mid(i, 1)) {
            QVariantAnimation *growth = m_cellGrowth[std::size_t(i)];
            growth->stop();
            growth->start();
        }
    m_shownDigits = text;
}

QSize ConfirmationCodeField::sizeHint() const
{
    return {kLength * kCell + (kLength - 1) * kGap, kCell};
}

void ConfirmationCodeField::mousePressEvent(QMouseEvent *)
{
    if (!m_input->isReadOnly())
        m_input->setFocus(Qt::MouseFocusReason);
}

bool ConfirmationCodeField::eventFilter(QObject *watched, QEvent *event)
{
    // The next cell is outlined only while the input has the focus.
    if (watched == m_input &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void ConfirmationCodeField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto &colours = ui::appUiColorsOf(this);
    const ui::TextStyle &style = ui::appTextStylesOf(this).regular16;
    painter.setFont(style.font());
    const QString digits = text();
    const int rowWidth = sizeHint().width();
    const int left = (width() - rowWidth) / 2;
    const int top = (height() - kCell) / 2;
    const bool focused = m_input->hasFocus();
    for (int i = 0; i < kLength; ++i) {
        const QRectF cell(left + i * (kCell + kGap) + 0.5, top + 0.5, kCell - 1, kCell - 1);
        const qreal scale = cellScale(i);
        painter.save();
        painter.translate(cell.center());
        painter.scale(scale, scale);
        painter.translate(-cell.center());
        std::optional<QColor> outline;
        if (m_errorCells)
            outline = colours.textError;
        else if (focused && i == digits.size())
            outline = colours.outlineStrong;
        painter.setPen(outline ? QPen(*outline, 1) : Qt::NoPen);
        painter.setBrush(colours.fieldFill);
        painter.drawRoundedRect(cell, 16, 16);
        if (i < digits.size()) {
            painter.setPen(m_errorCells ? colours.textError : colours.textPrimary);
            painter.drawText(cell, Qt::AlignCenter, digits.mid(i, 1));
        } else if (focused && i == digits.size()) {
            painter.setPen(QPen(colours.textPrimary, 1));
            const QPointF centre = cell.center();
            painter.drawLine(QPointF(centre.x(), centre.y() - 10),
                             QPointF(centre.x(), centre.y() + 10));
        } else {
            painter.setPen(m_errorCells ? colours.textError : colours.textTertiary);
            painter.drawText(cell, Qt::AlignCenter, u"0"_s);
        }
        painter.restore();
    }
}

} // namespace kelvara::auth
