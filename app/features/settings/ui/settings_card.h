#pragma once

class QWidget;

namespace kelvara::settings {

// The card the settings window and the terms dialog are drawn on: rounded 16, a 1 px border.
void paintSettingsCard(QWidget &widget);

} // namespace kelvara::settings
