#pragma once

#include <QString>

class QScrollArea;
class QWidget;

namespace kelvara::room {

// A side panel's scrolling column: the kit's slim bar, no frame, no background of its own.
[[nodiscard]] QScrollArea *panelScrollArea(QWidget *content, const QString &name);

} // namespace kelvara::room
