#pragma once

#include "features/meeting_session/ui/in_meeting_notices.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace kelvara::core {
class NotificationBloc;
}

namespace kelvara::ui {
class NotificationStackView;
}

namespace kelvara::room {

// Where a window's notices go: the alert column (every desktop form) or a floating bar at the
// window's bottom holding the notice pile (the handset forms).
enum class NoticeRoad { alertColumn, floatingBar };

// The meeting's notices as alert cards in the column at the window's top-left, clear of the
// control bar, each for the holder's lifetime of an alert. They go to the app's alert holder,
// which the root view draws; a window without one gets a column of its own. Equal notices
// show once, as alerts do. On the floating-bar road they queue in a pile over the window's
// bottom instead, which stays until its last card has gone.
class InMeetingNoticeStack final : public QObject {
    Q_OBJECT
public:
    static constexpr int kBarMaxWidth = 600;

    [[nodiscard]] static NoticeRoad road();
    // The platform's road, unless set here.
    static void useRoad(NoticeRoad road);
    // The road of the widget's window, made on first use.
    [[nodiscard]] static InMeetingNoticeStack &of(QWidget *widget);
    // The app's alert holder for every window; none gives each window its own column.
    static void showThrough(core::NotificationBloc *holder);

    void show(const InMeetingNotice &notice);
    // Takes every card away at once (the user leaves or ends the meeting).
    void dismissAll();
    // The cards on screen, oldest first.
    [[nodiscard]] QList<InMeetingNotice> shown() const;
    // The column the cards lie in on the alert road: the app's or the window's own.
    [[nodiscard]] QWidget *column() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit InMeetingNoticeStack(QWidget *host);

    struct Queued {
        QString id;
        InMeetingNotice notice;
    };
    [[nodiscard]] core::NotificationBloc &holder();
    void place();
    void queue(const InMeetingNotice &notice);
    void unqueue(const QString &id);
    void refreshBar();
    void placeBar();

    QPointer<QWidget> m_host;
    QList<InMeetingNotice> m_sent;
    QPointer<core::NotificationBloc> m_own;
    QPointer<QWidget> m_column;
    QList<Queued> m_queue;
    quint64 m_next = 0;
    QPointer<QWidget> m_bar;
    ui::NotificationStackView *m_pile = nullptr;
    double m_barOffset = kBottomNoticeOffset;
};

} // namespace kelvara::room
