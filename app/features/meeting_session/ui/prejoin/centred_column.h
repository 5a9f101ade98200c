#pragma once

class QVBoxLayout;
class QWidget;

namespace kelvara::room {

// Lays page out as one column between 300 and 600 px wide, centred both ways, and returns
// the column's layout for the caller to fill top to bottom.
QVBoxLayout *centredColumn(QWidget *page);

} // namespace kelvara::room
