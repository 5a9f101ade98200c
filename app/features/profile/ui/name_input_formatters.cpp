#include "features/profile/ui/name_input_formatters.h"

#include "features/profile/domain/profile_name_rules.h"

#include <QLineEdit>

namespace kelvara::profile {

std::vector<ui::InputFormatter> nameInputFormatters()
{
    return {ui::maxLengthFormatter(kMaxNameLength), ui::textFieldFormatterB(),
            [](const QString &, const QString &after) { return admittedNameInput(after); }};
}

void applyNameInputRules(QLineEdit *input)
{
    input->setMaxLength(kMaxNameLength);
    ui::formatEdits(input, nameInputFormatters());
}

} // namespace kelvara::profile
