#pragma once

#include <QString>

class QWidget;

namespace kelvara::testing {

// Saves the widget as <build>/test-output/<name>.png for a person to look at.
// Returns the file path, or an empty string when it could not be written.
QString grabToPng(QWidget &widget, const QString &name);

} // namespace kelvara::testing
