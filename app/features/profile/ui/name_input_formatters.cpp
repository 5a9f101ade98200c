#include "features/profile/ui/name_input_validator.h"

#include "features/profile/domain/profile_name_rules.h"

#include <QLineEdit>

namespace kelvara::profile {

QValidator::State NameInputValidator::validate(QString &input, int &position) const
{
    const QString kept = admittedNameInput(input);
    if (kept != input) {
        // The cursor stays after what was kept of the text before it.
        position = int(admittedNameInput(input.left(position)).size());
        input = kept;
    }
    return Acceptable;
}

void applyNameInputRules(QLineEdit *input)
{
    input->setMaxLength(kMaxNameLength);
    input->setValidator(new NameInputValidator(input));
}

} // namespace kelvara::profile
