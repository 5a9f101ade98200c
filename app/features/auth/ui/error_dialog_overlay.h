#pragma once

#include <QString>

class QWidget;

namespace kelvara::auth {

// The kit error dialog over `host`, on a 54 % black veil; "Close" takes both away.
QWidget *showErrorDialogOver(QWidget *host, const QString &message);

} // namespace kelvara::auth
