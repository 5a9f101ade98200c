/*
 * Makes a localized push button with an object name.
 */
#include "features/meeting_session/ui/plain_button.h"

#include "core/texts/texts_table.h"
#include "features/meeting_session/domain/meeting_session_texts.h"

#include <QPushButton>

namespace kelvara::room {

QPushButton *plainButton(const QString &name, QString MeetingSessionTexts::*text, QWidget *parent)
{
    auto *made = localizeText(new QPushButton(parent), &QPushButton::setText, text);
    made->setObjectName(name);
    // A QPushButton inside a QDialog starts with autoDefault on, so it has to be switched off
    // explicitly.
    made->setAutoDefault(false);
    return made;
}

} // namespace kelvara::room
