/*
 * Sets a localized label and the meeting's clock side by side; the text is tied to the texts table
 * once in the constructor, while the clock shows what the start passed through setStart gives it.
 */
#include "features/meeting_screen/ui/handset/meeting_continues_text.h"

#include "core/texts/texts_table.h"
#include "features/meeting_screen/domain/handset_texts.h"
#include "features/meeting_screen/ui/bars/meeting_elapsed_text.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>

namespace kelvara::room {

MeetingContinuesText::MeetingContinuesText(QWidget *parent)
    : QWidget(parent)
    , m_label(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular12; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; }, this))
    , m_clock(new MeetingElapsedText(this))
{
    setObjectName(QStringLiteral("meetingContinuesText"));
    m_label->setMaxLines(1);
    localizeText(m_label, &ui::KitLabel::setText, &HandsetTexts::meetingContinues);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(m_label);
    row->addWidget(m_clock);
    // The stretch takes the spare width, so the clock stays 4 px behind the label instead of
    // drifting off in a wide row.
    row->addStretch();
}

void MeetingContinuesText::setStart(qint64 startSeconds)
{
    m_clock->setStart(startSeconds);
}

} // namespace kelvara::room
