#include "ui_kit/dialogs/permission_dialog.h"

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

PermissionSettingsDialog::PermissionSettingsDialog(
    QString message, QString iconAsset, std::function<void(std::function<void()>)> openSettings,
    std::function<void()> onClose, QWidget *parent)
    : QWidget(parent)
    , m_message(std::move(message))
    , m_icon(std::move(iconAsset))
{
    m_notNow = localizeText(new KitButton(KitButtonKind::app, {}, KitButtonScale::middle, this),
                            &KitButton::setLabel, &KitTexts::notNow);
    m_notNow->setOnTap(onClose);
    m_settings = localizeText(new KitButton(KitButtonKind::app, {}, KitButtonScale::middle, this),
                              &KitButton::setLabel, &KitTexts::settings);
    // Whatever the platform answers, the dialog closes after it.
    m_settings->setOnTap([openSettings = std::move(openSettings), onClose = std::move(onClose)] {
        if (openSettings)
            openSettings(onClose);
        else if (onClose)
            onClose();
    });
}

QSize PermissionSettingsDialog::sizeHint() const
{
    const qreal text = measureText({m_message, textThemeOf(this).style(10), {}}, 400 - 40).height();
    return {400, int(104 + 20 + text + 20 + 44 + 20)};
}

void PermissionSettingsDialog::resizeEvent(QResizeEvent *)
{
    const QSize a = m_notNow->sizeHint(), b = m_settings->sizeHint();
    const int y = height() - 20 - a.height();
    const int gap = (width() - 40 - a.width() - b.width()) / 4;
    m_notNow->setGeometry(20 + gap, y, a.width(), a.height());
    m_settings->setGeometry(width() - 20 - gap - b.width(), y, b.width(), b.height());
}

void PermissionSettingsDialog::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto &c = appColorsOf(this);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), 20, 20);
    p.fillPath(box, c.surface);
    // The header band: accent at half opacity, top corners rounded.
    QPainterPath band;
    band.addRoundedRect(QRectF(0, 0, width(), 104), 20, 20);
    band.addRect(QRectF(0, 60, width(), 44));
    band.setFillRule(Qt::WindingFill);
    QColor accent = c.accentViolet;
    accent.setAlphaF(0.5f);
    p.fillPath(band.simplified(), accent);
    paintSvg(p, m_icon, QRectF(width() / 2.0 - 32, 20, 64, 64), c.textPrimary);
    const TextStyle body = textThemeOf(this).style(10);
    paintText(
        p, QRectF(20, 124, width() - 40, measureText({m_message, body, {}}, width() - 40).height()),
        {m_message, body, c.textPrimary, Qt::AlignHCenter});
}

} // namespace kelvara::ui
