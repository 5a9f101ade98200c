#include "features/home/ui/calendar_placeholder.h"

#include "core/texts/texts_table.h"
#include "features/home/domain/home_texts.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QPainter>
#include <QRadialGradient>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::home {
namespace {

constexpr int kPicture = 166;
constexpr int kShadow = 16;

class CalendarPicture final : public QWidget {
public:
    CalendarPicture() { setFixedSize(kPicture + 2 * kShadow, kPicture + 2 * kShadow); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF centre = QRectF(rect()).center();
        // The soft shadow: a dark ring fading out past the circle's edge.
        QRadialGradient shadow(centre, kPicture / 2.0 + kShadow);
        shadow.setColorAt(kPicture / (kPicture + 2.0 * kShadow) - 0.02, QColor(0, 0, 0, 90));
        shadow.setColorAt(1, QColor(0, 0, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(shadow);
        p.drawEllipse(centre, kPicture / 2.0 + kShadow, kPicture / 2.0 + kShadow);
        p.setBrush(ui::appUiColorsOf(this).fieldFill);
        p.drawEllipse(centre, kPicture / 2.0, kPicture / 2.0);
        ui::paintSvg(p, u"assets/illustrations/calendar.svg"_s,
                     QRectF(kShadow, kShadow, kPicture, kPicture), std::nullopt);
    }
};

} // namespace

CalendarComingSoon::CalendarComingSoon(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"calendarComingSoon"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new CalendarPicture, 0, Qt::AlignHCenter);
    column->addSpacing(24);
    auto *heading =
        localizeText(new ui::KitLabel(
                         {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium24; },
                         [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, this),
                     &ui::KitLabel::setText, &HomeTexts::calendarComingSoon);
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    column->addSpacing(12);
    auto *hint =
        localizeText(new ui::KitLabel(
                         {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular16; },
                         [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; }, this),
                     &ui::KitLabel::setText, &HomeTexts::calendarHint);
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(hint);
}

CalendarPlaceholder::CalendarPlaceholder(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"calendarPlaceholder"_s);
    auto *column = new QVBoxLayout(this);
    auto *title = localizeText(
        new ui::KitLabel(
            {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium32.withSize(28); },
            [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, this),
        &ui::KitLabel::setText, &HomeTexts::calendar);
    title->setObjectName(u"calendarTitle"_s);
    column->addWidget(title);
    column->addStretch(1);
    column->addWidget(new CalendarComingSoon(this), 0, Qt::AlignHCenter);
    column->addStretch(1);
}

} // namespace kelvara::home
