/*
 * Lays out an icon, a label and a running time in one row for a broadcast on air. The start goes
 * to the clock at construction and cannot be changed later, so a different start needs a new
 * widget.
 */
#include "features/meeting_screen/ui/bars/on_air_status.h"

#include "core/texts/texts_table.h"
#include "features/meeting_screen/domain/meeting_screen_texts.h"
#include "features/meeting_screen/ui/bars/elapsed_time_text.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {

OnAirStatus::OnAirStatus(std::optional<qint64> startSeconds, QWidget *parent)
    : QWidget(parent)
    , m_time(new ElapsedTimeText(startSeconds, HoursShown::fromOneHour))
{
    setObjectName(u"onAirStatus"_s);
    auto *icon = new ui::SvgIcon(
        u"assets/new_icons/size20/ic_antenna_radiowaves_left_and_right.svg"_s, {}, 20);
    // Given as a function, not a colour, so the tint comes from the theme of the widget it is
    // drawn in.
    icon->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; });
    icon->setFixedSize(20, 20);
    auto *label = new ui::KitLabel(
        {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium14; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; });
    label->setMaxLines(1);
    localizeText(label, &ui::KitLabel::setText, &MeetingScreenTexts::onAir);
    m_time->setObjectName(u"onAirTime"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // The icon, label and clock were made without a parent; adding them to the row makes this
    // widget their owner.
    row->addWidget(icon);
    row->addWidget(label);
    row->addWidget(m_time);
}

QString OnAirStatus::timeText() const
{
    return m_time->text();
}

} // namespace kelvara::room
