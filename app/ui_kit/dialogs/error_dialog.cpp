/*
 * Lays out and paints a failure message with one or two buttons, all by hand without a layout.
 * sizeHint(), resizeEvent() and paintEvent() share the same 20 px spacing, so a change to one must
 * be made in the others. The dialog does not remove itself; onClose has to do that.
 */
#include "ui_kit/dialogs/error_dialog.h"

#include "core/texts/texts_table.h"
#include "ui_kit/controls/buttons/kit_buttons.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/kit_texts.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace kelvara::ui {

ErrorDialog::ErrorDialog(QString message, std::optional<QString> title,
                         std::function<void()> onRetry, std::function<void()> onClose,
                         QWidget *parent)
    : QWidget(parent)
    , m_message(std::move(message))
    , m_title(std::move(title))
{
    m_closeButton =
        localizeText(new KitButton(KitButtonKind::app, {}, KitButtonScale::middle, this),
                     &KitButton::setLabel, &KitTexts::close);
    m_closeButton->setObjectName(u"errorClose"_s);
    m_closeButton->setOnTap(onClose);
    // The default title and the button labels change length with the language, so the size hint is
    // announced again as well as the picture.
    onLanguageChange(this, [this] {
        updateGeometry();
        update();
    });
    if (onRetry) {
        m_retryButton =
            localizeText(new KitButton(KitButtonKind::app, {}, KitButtonScale::middle, this),
                         &KitButton::setLabel, &KitTexts::retry);
        // Retry first calls back, then closes, without waiting for what the callback starts.
        m_retryButton->setObjectName(u"retry"_s);
        // Both callbacks are moved here, which is why the Close button took its copy of onClose
        // earlier.
        m_retryButton->setOnTap([onRetry = std::move(onRetry), onClose = std::move(onClose)] {
            onRetry();
            if (onClose)
                onClose();
        });
    }
}

QString ErrorDialog::title() const
{
    // Looked up on every call, so the default follows the language, while a given title stays as
    // it is, even an empty one.
    return m_title.value_or(textsOf<KitTexts>(this).error);
}

QSize ErrorDialog::sizeHint() const
{
    const auto &b = brandTextStylesOf(this);
    const qreal w = 400 - 40;
    // A title 24 high, a message of 40 and buttons of 44 make 20+24+20+40+20+44+20 = 188; the
    // result is capped at 300.
    const qreal h = 20 + measureText({title(), b.brandMedium18, {}}, w).height() + 20 +
                    measureText({m_message, b.brandRegular16, {}}, w).height() + 20 +
                    m_closeButton->sizeHint().height() + 20;
    return {400, int(std::min(300.0, h))};
}

void ErrorDialog::resizeEvent(QResizeEvent *)
{
    const int y = height() - 20 - m_closeButton->sizeHint().height();
    const int cw = m_closeButton->sizeHint().width();
    m_closeButton->resize(m_closeButton->sizeHint());
    if (!m_retryButton) {
        m_closeButton->move((width() - cw) / 2, y);
        return;
    }
    const int rw = m_retryButton->sizeHint().width();
    m_retryButton->resize(m_retryButton->sizeHint());
    // With 400 px and buttons of 100 and 120 the gap is 45: Close starts at 45, Retry at 235,
    // leaving 90 between them.
    const int gap = (width() - cw - rw) / 4; // free space spread evenly around the buttons
    m_closeButton->move(gap, y);
    m_retryButton->move(width() - gap - rw, y);
}

void ErrorDialog::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto &c = appColorsOf(this);
    const auto &b = brandTextStylesOf(this);
    // Inset by half the 3 px pen, so the border is not cut off at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    p.setBrush(c.surface);
    p.setPen(QPen(c.errorRed, 3));
    p.drawRoundedRect(box, 20, 20);
    const qreal w = width() - 40;
    const TextBlock t{title(), b.brandMedium18, c.textPrimary, Qt::AlignHCenter};
    const qreal th = measureText(t, w).height();
    paintText(p, QRectF(20, 20, w, th), t);
    const TextBlock m{m_message, b.brandRegular16, c.textSecondary, Qt::AlignHCenter};
    paintText(p, QRectF(20, 20 + th + 20, w, measureText(m, w).height()), m);
}

} // namespace kelvara::ui
