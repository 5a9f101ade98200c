#include "features/home/ui/mobile_app_card.h"

#include "core/texts/texts_table.h"
#include "features/home/domain/home_texts.h"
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
    auto *title = new QLabel(textsOf<HomeTexts>(this).mobileAppTitle);
    auto *body = new QLabel(textsOf<HomeTexts>(this).mobileAppComingSoon);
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
