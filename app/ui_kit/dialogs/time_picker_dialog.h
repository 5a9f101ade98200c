#pragma once

#include <QTime>

#include <functional>
#include <optional>

class QWidget;

namespace kelvara::ui {

// A time of day typed as "HH:mm" (always 24 hours) over context's window, starting at
// `initial`. "OK" answers the time while the text is one; "Cancel", Esc or a tap beside the
// card answer none. Answered once.
void pickTime24(QWidget *context, QTime initial, std::function<void(std::optional<QTime>)> answer);

// The time an "HH:mm" text names, none for anything else ("24:00", "9:5", "").
[[nodiscard]] std::optional<QTime> parseTime24(const QString &text);

} // namespace kelvara::ui
