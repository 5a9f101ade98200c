#pragma once

#include "ui_kit/text/input_formatters.h"

class QLineEdit;

namespace kelvara::profile {

// nameInputFormatters: at most 50 characters, no leading or doubled blanks, and only the
// admitted characters, whether typed or pasted. A new list on every call: one per field.
std::vector<ui::InputFormatter> nameInputFormatters();

// A plain line edit under the same rules.
void applyNameInputRules(QLineEdit *input);

} // namespace kelvara::profile
