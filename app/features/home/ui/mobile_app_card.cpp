/*
 * Paints a white rounded box with the code centred in it and sets a close button in the top right
 * corner. The card holds no pointer to its popup: the button looks for one among the card's
 * parents when tapped.
 */
#include "features/home/ui/mobile_app_card.h"

#include "ui_kit/controls/buttons/kit_control.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/overlay/anchored_popup.h"
#include "ui_kit/painting/kit_painting.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace kelvara::home {
namespace {

constexpr int radius = 32;
constexpr int codeSide = 232;

} // namespace

MobileAppCard::MobileAppCard(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"mobileAppCard"_s);
    // The code reads on white in either theme.
    auto *close = new ui::SvgIconButton(ui::KelvaraIcons::icon_xmark.asset(), 24,
                                        QColor(0x14, 0x14, 0x14), this);
    close->setObjectName(u"closeMobileApp"_s);
    close->setOnTap([this] {
        // The search waits for the tap because the card is built before a popup takes it. With no
        // popup above it, the tap does nothing.
        for (QWidget *up = parentWidget(); up; up = up->parentWidget())
            if (auto *popup = qobject_cast<ui::AnchoredPopup *>(up)) {
                popup->closeWith(std::nullopt);
                return;
            }
    });
    // The widget has no final size yet, so the hint stands in: 320 - 24 - 16 puts the cross at x =
    // 280.
    close->move(sizeHint().width() - 24 - 16, 16);
}

QRect MobileAppCard::codeRect() const
{
    // At 320x320 the code starts at (44, 44), just under the cross, which ends at y = 40.
    return {(width() - codeSide) / 2, (height() - codeSide) / 2, codeSide, codeSide};
}

void MobileAppCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(box, Qt::white);
    ui::paintSvg(painter, QString::fromLatin1(kCodeAsset), codeRect(), std::nullopt);
}

} // namespace kelvara::home
