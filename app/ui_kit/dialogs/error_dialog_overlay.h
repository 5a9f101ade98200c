#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace kelvara::ui {

// The kit error dialog over `host`, on the dialog veil; "Close" takes both away. With
// onRetry it also offers "Retry", which calls back and then closes.
QWidget *showErrorDialogOver(QWidget *host, const QString &message,
                             std::function<void()> onRetry = {});

} // namespace kelvara::ui
