#pragma once

#include "features/meetings/domain/create_meeting_request.h"
#include "models/room/room_route_args.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QWidget;

namespace kelvara::meetings {

class RoomCreateBloc;

// The home's quick meeting on the home's own create holder: a tap creates it, the new room's
// pre-join screen opens; a failure shows the error dialog over host, with "Retry" that asks
// again. A tap while one is being created is dropped by the holder.
class HomeQuickMeeting final : public QObject {
    Q_OBJECT
public:
    HomeQuickMeeting(QWidget *host, std::shared_ptr<RoomCreateBloc> holder,
                     std::function<MeetingOwner()> owner,
                     std::function<void(const models::PrepareRoomArgs &)> openPrepareRoom);
    ~HomeQuickMeeting() override;

    void start();

private:
    QPointer<QWidget> m_host;
    std::shared_ptr<RoomCreateBloc> m_holder;
    std::function<MeetingOwner()> m_owner;
    std::function<void(const models::PrepareRoomArgs &)> m_openPrepareRoom;
};

} // namespace kelvara::meetings
