#pragma once

#include <QValidator>

class QLineEdit;

namespace kelvara::profile {

// nameInputFormatters: a name field keeps only admitted characters, at most 50, whether
// typed or pasted. Each field gets its own validator.
class NameInputValidator final : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &position) const override;
};

void applyNameInputRules(QLineEdit *input);

} // namespace kelvara::profile
