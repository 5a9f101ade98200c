#pragma once

#include <QWidget>

#include <functional>

namespace kelvara::ui {

class DialogVeil;

struct AdaptiveModalOptions {
    bool transparentBarrier = false;
    bool dismissible = true; // a tap beside the content dismisses it
};

// The kit's modal: on the desktop content centred over context's window with the keyboard kept
// inside; Esc (and a tap beside it, when dismissible) runs dismissed. Content that answers
// itself takes the modal away with DialogVeil::dismiss(). Under the handset flag it is a
// bottom sheet (showBottomSheet).
DialogVeil *showAdaptiveModal(QWidget *context, QWidget *content, std::function<void()> dismissed,
                              AdaptiveModalOptions options = {});

} // namespace kelvara::ui
