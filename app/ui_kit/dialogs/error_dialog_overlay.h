#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace kelvara::ui {

struct ErrorDialogOptions {
    std::optional<QString> title{}; // "Error" in the window's language when none
    std::function<void()> onRetry{};
};

// The one road of the modal error dialog: the kit's ErrorDialog over `context`, on the dialog
// veil, returning at once. "Close" or a tap on the veil takes it away; with onRetry it also
// offers "Retry", which calls back once and then closes.
QWidget *showErrorDialog(QWidget *context, const QString &message, ErrorDialogOptions options = {});

} // namespace kelvara::ui
