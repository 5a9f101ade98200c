#pragma once

#include <QDate>

#include <functional>
#include <optional>

class QWidget;

namespace kelvara::ui {

// A month calendar over context's window with `initial` selected and only the days from `first`
// (none: no lower bound) to `last` choosable. A chosen day answers it; a tap beside the card or
// Esc answers none. Times of day play no part.
void pickDateRange(QWidget *context, QDate initial, std::optional<QDate> first, QDate last,
                   std::function<void(std::optional<QDate>)> answer);

} // namespace kelvara::ui
