#include "features/home/ui/mobile_app_card.h"

#include "core/texts/localization_scope.h"
#include "ui_kit/controls/buttons/kit_control.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::home {

MobileAppCard::MobileAppCard(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"mobileAppCard"_s);
    auto *title = new QLabel(localized(this, u"Kelvara для телефона"_s, u"Kelvara for phones"_s));
    auto *body = new QLabel(localized(
        this, u"Код для скачивания появится здесь, как только выйдет мобильное приложение."_s,
        u"The download code will appear here as soon as the mobile app is published."_s));
    title->setFont(ui::appTextStylesOf(this).medium18.font(font()));
    body->setFont(ui::appTextStylesOf(this).regular14.font(font()));
    body->setWordWrap(true);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, ui::appUiColorsOf(this).textPrimary);
    title->setPalette(colours);
    colours.setColor(QPalette::WindowText, ui::appUiColorsOf(this).textSecondary);
    body->setPalette(colours);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(8);
    column->addWidget(title);
    column->addWidget(body);
    column->addStretch();
}

void MobileAppCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ui::appUiColorsOf(this).cardBackground);
    painter.drawRoundedRect(rect(), 16, 16);
}

} // namespace kelvara::home
