#pragma once

#include "base/failures/failure.h"
#include "base/values/fields.h"

#include <QString>

#include <qcorotask.h>

namespace kelvara::platform {

// A notice of the operating system's notification area. A notice shown with the id of one
// still shown replaces it.
struct LocalNotice {
    int id = 0;
    QString title;
    QString body;
    QString payload; // handed back when the notice is tapped
};
KELVARA_FIELDS(LocalNotice, id, title, body, payload);

// The operating system's notification area, for this program's own notices.
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    virtual QCoro::Task<FailureOr<Unit>> show(LocalNotice notice) = 0;
    // Removes every notice this program shows.
    virtual QCoro::Task<FailureOr<Unit>> cancelAll() = 0;
};

} // namespace kelvara::platform
