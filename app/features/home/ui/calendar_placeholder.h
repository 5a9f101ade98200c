#pragma once

#include <QWidget>

namespace kelvara::home {

// What the calendar will be: its picture in a softly shadowed circle, the heading and the
// line below it.
class CalendarComingSoon final : public QWidget {
    Q_OBJECT
public:
    explicit CalendarComingSoon(QWidget *parent = nullptr);
};

// The calendar tab until the calendar exists: the page title over the centred notice.
class CalendarPlaceholder final : public QWidget {
    Q_OBJECT
public:
    explicit CalendarPlaceholder(QWidget *parent = nullptr);
};

} // namespace kelvara::home
