#pragma once

#include "features/meeting_session/ui/in_meeting_notices.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace kelvara::ui {
class NotificationStackView;
}

namespace kelvara::room {

// Shows in-meeting notices as the notification pile over the bottom of a window, the newest
// card's offset above the bottom edge. A tap dismisses a card; the pile lets the oldest go by
// itself. One pile per window, so the notice of a meeting's end outlives the meeting page.
class InMeetingNoticeStack final : public QObject {
    Q_OBJECT
public:
    // The pile of the widget's window, made on first use.
    [[nodiscard]] static InMeetingNoticeStack &of(QWidget *widget);

    void show(const InMeetingNotice &notice);
    // Takes every card away at once (the user leaves or ends the meeting).
    void dismissAll();
    // The cards in the pile, oldest first.
    [[nodiscard]] QList<InMeetingNotice> shown() const;
    [[nodiscard]] ui::NotificationStackView *view() const { return m_view; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit InMeetingNoticeStack(QWidget *host);

    struct Card {
        QString id;
        InMeetingNotice notice;
    };
    void dismiss(const QString &id);
    void refresh();
    void place();

    QPointer<QWidget> m_host;
    ui::NotificationStackView *m_view;
    QList<Card> m_cards;
    quint64 m_next = 0;
};

} // namespace kelvara::room
