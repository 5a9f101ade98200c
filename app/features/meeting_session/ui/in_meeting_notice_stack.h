#pragma once

#include "features/meeting_session/ui/in_meeting_notices.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace kelvara::core {
class NotificationBloc;
}

namespace kelvara::room {

// The meeting's notices as alert cards in the column at the window's top-left, clear of the
// control bar, each for the holder's lifetime of an alert. They go to the app's alert holder,
// which the root view draws; a window without one gets a column of its own. Equal notices
// show once, as alerts do.
class InMeetingNoticeStack final : public QObject {
    Q_OBJECT
public:
    // The road of the widget's window, made on first use.
    [[nodiscard]] static InMeetingNoticeStack &of(QWidget *widget);
    // The app's alert holder for every window; none gives each window its own column.
    static void showThrough(core::NotificationBloc *holder);

    void show(const InMeetingNotice &notice);
    // Takes every card away at once (the user leaves or ends the meeting).
    void dismissAll();
    // The cards on screen, oldest first.
    [[nodiscard]] QList<InMeetingNotice> shown() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit InMeetingNoticeStack(QWidget *host);

    [[nodiscard]] core::NotificationBloc &holder();
    void place();

    QPointer<QWidget> m_host;
    QList<InMeetingNotice> m_sent;
    QPointer<core::NotificationBloc> m_own;
    QPointer<QWidget> m_column;
};

} // namespace kelvara::room
