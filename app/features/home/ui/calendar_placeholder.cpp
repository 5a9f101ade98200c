#include "features/home/ui/calendar_placeholder.h"

#include "core/texts/texts_table.h"
#include "features/home/domain/home_texts.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::home {

CalendarPlaceholder::CalendarPlaceholder(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"calendarPlaceholder"_s);
    auto *column = new QVBoxLayout(this);
    auto *text =
        localizeText(new ui::KitLabel(
                         {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium24; },
                         [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; }, this),
                     &ui::KitLabel::setText, &HomeTexts::calendarComingSoon);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text, 0, Qt::AlignCenter);
}

} // namespace kelvara::home
