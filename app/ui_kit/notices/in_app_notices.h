#pragma once

#include "core/holders/notification_values.h"

#include <QList>
#include <QString>

#include <optional>

class QWidget;

namespace kelvara::core {
class NotificationBloc;
}

namespace kelvara::ui {

// A notice's extras; closable and bottomOffset matter on the compact road only.
struct InAppNoticeOptions {
    std::optional<QString> icon{}; // icon asset drawn beside the title
    QString description{};
    bool closable = true;
    double bottomOffset = 12;
};

// The compact-platform flag: fixed at start, false on every desktop form. Tests may set it.
[[nodiscard]] bool compactPlatform();
void useCompactPlatform(bool compact);

// The app-wide alert holder that the root view draws (set when its layers are installed).
// Without one, a window draws its notices in a column of its own.
void showNoticesThrough(core::NotificationBloc *holder);

// The one road of a notice card over the screen of `context`. On the desktop the card goes to
// the alert holder (every card closable, gone after the holder's lifetime); on the compact
// road it queues in one floating bar over the window's bottom. An equal notice (the icon
// aside) already shown is dropped.
void showInAppNotification(QWidget *context, const QString &title, core::NotificationKind kind,
                           const InAppNoticeOptions &options = {});

// Takes every notice of the road away at once (before a screen change).
void dismissInAppNotifications(QWidget *context);

// The notices the road shows for the window of `context`, oldest first.
[[nodiscard]] QList<core::InAppNotification> shownInAppNotifications(QWidget *context);

// The column the desktop road's cards lie in for that window: the root view's or the window's
// own; none on the compact road.
[[nodiscard]] QWidget *inAppNoticeColumn(QWidget *context);

// "Text copied to clipboard", after a copy to the clipboard.
void showTextCopiedNotice(QWidget *context);

} // namespace kelvara::ui
