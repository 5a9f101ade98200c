#pragma once

#include "features/meetings/state/meeting_details_bloc.h"
#include "features/meetings/state/room_list_bloc.h"
#include "features/meetings/ui/meeting_room_cards.h"
#include "models/room/room_route_args.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QStackedWidget;

namespace kelvara::ui {
class LineTabBar;
}

namespace kelvara::meetings {

class CompactMeetingLists;
class MeetingListPane;

// The meetings page of the home: the planned, favourite and history lists under three tabs
// and, while a meeting is chosen for its details, that meeting's details in their place; or,
// compact, the history and the favourites of a handset.
class MeetingsPage final : public QWidget {
    Q_OBJECT
public:
    struct Services {
        std::shared_ptr<RoomListBloc> lists;
        // Whether the person is signed in with the marketplace account, now and on change.
        std::function<bool()> signedInWithZq;
        std::function<void(QObject *receiver, std::function<void(bool)> onChange)> watchZq;
        std::function<void(const models::PrepareRoomArgs &)> openPrepareRoom;
        std::function<void(QWidget *context, const QString &roomId)> copyRoomLink;
        // A new holder for each meeting whose details are shown; none: no details page.
        std::function<std::shared_ptr<MeetingDetailsBloc>()> makeDetailsBloc;
        std::function<void(QWidget *context, const QString &roomId)> copyMeetingCode;
        std::function<void(const QString &address)> openRecording;
        std::function<QDateTime()> now;
        // The handset's lists (history and favourites, compact cards) in place of the three tabs.
        bool compact = false;
    };
    static constexpr int kSwapMs = 300;
    static constexpr int kListWidth = 400;

    // initialTab: 0 the planned meetings, 1 the favourites, 2 (none) the history.
    MeetingsPage(Services services, std::optional<int> initialTab, QWidget *parent = nullptr);
    ~MeetingsPage() override;

    [[nodiscard]] int currentTab() const;
    void showTab(int index);
    [[nodiscard]] MeetingListPane *pane(int index) const;
    // None unless compact.
    [[nodiscard]] CompactMeetingLists *compactLists() const { return m_compact; }

private:
    void render(const models::RoomListState &state);
    void showSelection(const std::optional<models::RoomItemEntity> &room);
    void confirmHistoryRemoval(const models::RoomItemEntity &room);
    void openRoom(const QString &roomId, std::optional<QString> title);
    [[nodiscard]] RoomCardActions roomActions(bool favouritesList);
    MeetingListPane *makeRoomPane(QList<models::RoomItemEntity> models::RoomListState::*rows,
                                  bool favourites);
    MeetingListPane *makePlannedPane();

    Services m_services;
    models::RoomListState m_state;
    bool m_zq = false;
    QWidget *m_body;
    QStackedWidget *m_swap;
    QWidget *m_listView;
    QWidget *m_details = nullptr;
    ui::LineTabBar *m_tabs = nullptr; // the wide tabs only
    QStackedWidget *m_panes = nullptr;
    std::vector<MeetingListPane *> m_paneOf;
    CompactMeetingLists *m_compact = nullptr;
};

} // namespace kelvara::meetings
