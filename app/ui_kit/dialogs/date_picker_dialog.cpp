/*
 * Builds a calendar card and hands it to showPicker(), whose returned function closes the picker
 * with the chosen day. Without a window the answer is none.
 */
#include "ui_kit/dialogs/date_picker_dialog.h"

#include "ui_kit/dialogs/picker_veil.h"

#include <QCalendarWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::ui {

void pickDateRange(QWidget *context, QDate initial, std::optional<QDate> first, QDate last,
                   std::function<void(std::optional<QDate>)> answer)
{
    QWidget *window = context ? context->window() : nullptr;
    // This answer runs before pickDateRange() returns, so the caller must be ready for it by then.
    if (!window) {
        answer(std::nullopt);
        return;
    }
    auto *card = new PickerCard;
    card->setObjectName(u"datePicker"_s);
    auto *calendar = new QCalendarWidget(card);
    calendar->setObjectName(u"datePickerCalendar"_s);
    calendar->setGridVisible(false);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setFirstDayOfWeek(Qt::Monday);
    if (first)
        calendar->setMinimumDate(*first);
    // The upper bound never falls below the lower: first 10 May with last 3 May leaves just 10 May
    // choosable.
    calendar->setMaximumDate(std::max(last, first.value_or(last)));
    calendar->setSelectedDate(initial);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(calendar);
    card->setFixedSize(380, 320);

    const auto close = showPicker<QDate>(window, card, std::move(answer));
    QObject::connect(calendar, &QCalendarWidget::clicked, card, [close](QDate day) { close(day); });
    // Return or Enter on a day arrives as activated, not as clicked, so both are needed.
    QObject::connect(calendar, &QCalendarWidget::activated, card,
                     [close](QDate day) { close(day); });
}

} // namespace kelvara::ui
