#pragma once

#include <QWidget>

namespace kelvara::home {

// The calendar tab on the desktop until the calendar exists.
class CalendarPlaceholder final : public QWidget {
    Q_OBJECT
public:
    explicit CalendarPlaceholder(QWidget *parent = nullptr);
};

} // namespace kelvara::home
