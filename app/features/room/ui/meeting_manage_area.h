#pragma once

#include <QWidget>

#include <functional>

class QStackedLayout;

namespace kelvara::room {

// The meeting-manage side panel's own page stack: the manage panel at the bottom, the session
// rooms page pushed over it. It outlives its panel being closed, so reopening shows the page
// that was on top.
class MeetingManageArea final : public QWidget {
    Q_OBJECT
public:
    explicit MeetingManageArea(QWidget *initial, QWidget *parent = nullptr);

    // "SessionRoomsDrawerWidget": the session rooms page, with its Back to the manage panel.
    void setSessionRoomsPage(QWidget *page);
    void push(const QString &route);
    void pop();
    [[nodiscard]] QWidget *top() const;

private:
    QStackedLayout *m_pages;
    QWidget *m_initial;
    QWidget *m_sessionRooms = nullptr;
};

// The session rooms page until the side-panel one comes: its title and Back.
[[nodiscard]] QWidget *sessionRoomsPlaceholderPage(std::function<void()> back);

} // namespace kelvara::room
