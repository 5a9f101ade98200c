#pragma once

#include <QList>
#include <QWidget>

class QStackedLayout;

namespace kelvara::room {

// A side panel's own page stack: for meeting manage, the manage panel at the bottom, the session
// rooms page pushed over it and the pages that one pushes; for the session rooms panel, that
// page and the pages it pushes. It outlives its panel being closed, so reopening shows the page
// that was on top.
class MeetingManageArea final : public QWidget {
    Q_OBJECT
public:
    explicit MeetingManageArea(QWidget *initial, QWidget *parent = nullptr);

    // "SessionRoomsDrawerWidget": the session rooms page, with its Back to the manage panel.
    void setSessionRoomsPage(QWidget *page);
    void push(const QString &route);
    // A page of its own over the top one; popping it deletes it and shows the one it covered.
    void pushPage(QWidget *page);
    void pop();
    [[nodiscard]] QWidget *top() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStackedLayout *m_pages;
    QWidget *m_initial;
    QWidget *m_sessionRooms = nullptr;
    struct Pushed {
        QWidget *page;
        QWidget *under;
    };
    QList<Pushed> m_pushed;
};

} // namespace kelvara::room
