#include "ui_kit/dialogs/date_picker_dialog.h"

#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QCalendarWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace kelvara::ui {
namespace {

// The calendar's rounded card in the theme's dialog colour.
class DatePickerCard final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath card;
        card.addRoundedRect(QRectF(rect()), 16, 16);
        painter.fillPath(card, appColorsOf(this).surface);
    }
};

} // namespace

void pickDateRange(QWidget *context, QDate initial, std::optional<QDate> first, QDate last,
                   std::function<void(std::optional<QDate>)> answer)
{
    QWidget *window = context ? context->window() : nullptr;
    if (!window) {
        answer(std::nullopt);
        return;
    }
    auto *card = new DatePickerCard;
    card->setObjectName(u"datePicker"_s);
    auto *calendar = new QCalendarWidget(card);
    calendar->setObjectName(u"datePickerCalendar"_s);
    calendar->setGridVisible(false);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setFirstDayOfWeek(Qt::Monday);
    if (first)
        calendar->setMinimumDate(*first);
    calendar->setMaximumDate(std::max(last, first.value_or(last)));
    calendar->setSelectedDate(initial);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(calendar);
    card->setFixedSize(380, 320);

    // Answered once: by a day, or by the veil going away.
    auto pending = std::make_shared<std::function<void(std::optional<QDate>)>>(std::move(answer));
    auto finish = [pending](std::optional<QDate> day) {
        if (auto reply = std::exchange(*pending, nullptr))
            reply(day);
    };
    auto veil = std::make_shared<QPointer<DialogVeil>>();
    auto close = [veil, finish](std::optional<QDate> day) {
        if (*veil)
            (*veil)->dismiss();
        finish(day);
    };
    *veil = DialogVeil::show(window, card, [close] { close(std::nullopt); },
                             {DialogVeil::Shade::dim, true, false});
    QObject::connect(calendar, &QCalendarWidget::clicked, card, [close](QDate day) { close(day); });
    QObject::connect(calendar, &QCalendarWidget::activated, card,
                     [close](QDate day) { close(day); });
    // Taken away some other way (its window closing): no day.
    QObject::connect(card, &QObject::destroyed, window, [finish] { finish(std::nullopt); });
}

} // namespace kelvara::ui
