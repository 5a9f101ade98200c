#pragma once

#include "features/meeting_session/ui/in_meeting_notices.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace kelvara::room {

// The meeting's notices on the app's one notice road (ui::showInAppNotification): alert cards
// in the column at the window's top-left, clear of the control bar, or the floating bar of the
// compact road. It remembers the meeting's own notices so that the meeting can tell which of
// them are still on screen.
class InMeetingNoticeStack final : public QObject {
    Q_OBJECT
public:
    // The stack of the widget's window, made on first use.
    [[nodiscard]] static InMeetingNoticeStack &of(QWidget *widget);

    void show(const InMeetingNotice &notice);
    // Takes every card away at once (the user leaves or ends the meeting).
    void dismissAll();
    // The meeting's cards on screen, oldest first.
    [[nodiscard]] QList<InMeetingNotice> shown() const;
    // The column the cards lie in on the desktop road: the app's or the window's own.
    [[nodiscard]] QWidget *column() const;

private:
    explicit InMeetingNoticeStack(QWidget *host);

    QPointer<QWidget> m_host;
    QList<InMeetingNotice> m_sent;
};

} // namespace kelvara::room
