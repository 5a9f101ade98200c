#pragma once

#include <functional>

class QWidget;

namespace kelvara::meetings {

// Shows content as the kit's adaptive modal: on a card of at most maxWidth on the desktop (a
// bottom sheet brings its own). What it gives back takes the modal away; a tap beside it or
// Esc does too.
std::function<void()> showCardModal(QWidget *context, QWidget *content, int maxWidth);

} // namespace kelvara::meetings
