#include "features/meeting_session/ui/plain_button.h"

#include "core/texts/localization_scope.h"

#include <QPushButton>

namespace kelvara::room {

QPushButton *plainButton(const QString &name, const QString &russian, const QString &english,
                         QWidget *parent)
{
    auto *made = localizeText(new QPushButton(parent), &QPushButton::setText, russian, english);
    made->setObjectName(name);
    made->setAutoDefault(false);
    return made;
}

} // namespace kelvara::room
