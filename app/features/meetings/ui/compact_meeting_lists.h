#pragma once

#include "features/meetings/state/room_list_bloc.h"
#include "features/meetings/ui/meeting_room_cards.h"

#include <QWidget>

#include <functional>
#include <memory>

class QStackedWidget;

namespace kelvara::meetings {

class MeetingListPane;

// The lists as a handset shows them: a history tab and a favourites tab, each a pane of
// compact cards with a blank after the last one, pulled down to refresh; under them a button
// that takes the shown list back to its top.
class CompactMeetingLists final : public QWidget {
    Q_OBJECT
public:
    enum Tab { history = 0, favourites = 1 };
    static constexpr int kTrailingSpace = 150;
    static constexpr int kMoveUpMs = 200;

    // actionsOf: what a card of the favourites (true) or of the history runs.
    CompactMeetingLists(std::shared_ptr<RoomListBloc> lists,
                        std::function<RoomCardActions(bool favourites)> actionsOf,
                        std::function<QDateTime()> now, QWidget *parent = nullptr);

    void show(const models::RoomListState &state);
    [[nodiscard]] int currentTab() const;
    void showTab(int tab);
    [[nodiscard]] MeetingListPane *pane(int tab) const;

private:
    MeetingListPane *makePane(bool favourites);
    void moveUp();

    std::shared_ptr<RoomListBloc> m_lists;
    std::function<RoomCardActions(bool)> m_actionsOf;
    std::function<QDateTime()> m_now;
    models::RoomListState m_state;
    QWidget *m_tabBar;
    QStackedWidget *m_panes;
    MeetingListPane *m_history;
    MeetingListPane *m_favourites;
};

} // namespace kelvara::meetings
