#pragma once

#include <QString>

class QWidget;

namespace kelvara::room {

// What a room shows while it is being entered: the busy spinner in the middle; the spinner
// carries spinnerName.
[[nodiscard]] QWidget *roomLoadingView(const QString &spinnerName, QWidget *parent = nullptr);

} // namespace kelvara::room
