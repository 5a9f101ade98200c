#pragma once

class QWidget;

namespace kelvara::ui {

class KitControl;

// Gives target the keyboard focus each time its screen is shown, so typing goes into it
// without a click first.
void focusWhenShown(QWidget *target);

// Enter (main or keypad) anywhere in scope that no control takes itself presses button,
// when it can be pressed.
void setDefaultButton(QWidget *scope, KitControl *button);

} // namespace kelvara::ui
