#pragma once

#include <QString>

#include <chrono>

class QWidget;

namespace kelvara::ui {

// A short message floating at the bottom of `window` for `duration`; a newer one replaces
// the one showing.
void showSnackBar(QWidget *window, const QString &text,
                  std::chrono::milliseconds duration = std::chrono::seconds(2));

} // namespace kelvara::ui
