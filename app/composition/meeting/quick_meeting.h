#pragma once

#include "features/meetings/domain/create_meeting_request.h"
#include "models/room/room_route_args.h"

#include <QObject>
#include <QPointer>

#include <qcorotask.h>

#include <functional>
#include <memory>

class QWidget;

namespace kelvara::meetings {
class RoomCreateBloc;
}
namespace kelvara::room {
class RoomPrepareBloc;
}

namespace kelvara::composition {

// The home's quick meeting: made on the shell's own create holder, then connected straight to
// its room while the home is veiled, and opened there; no pre-join screen comes between.
class QuickMeeting final : public QObject {
    Q_OBJECT
public:
    struct Parts {
        std::shared_ptr<meetings::RoomCreateBloc> create;
        // The connection needs the media engine: its holder comes once the engine is loaded
        // (none when it cannot be).
        std::function<QCoro::Task<std::shared_ptr<room::RoomPrepareBloc>>()> makePrepare;
        std::function<meetings::MeetingOwner()> owner;
        // The settings' "enter with the camera, the microphone on".
        std::function<std::pair<bool, bool>()> cameraAndMic;
        std::function<void(bool busy)> setBusy;
        std::function<void(models::RoomPageArgs)> openRoom;
    };
    // host shows the creation's failures; the quick meeting goes with it.
    QuickMeeting(QWidget *host, Parts parts);
    ~QuickMeeting() override;

    void start();
    [[nodiscard]] bool isBusy() const;

private:
    QCoro::Task<> connectTo(QString roomId);
    void veil();

    QPointer<QWidget> m_host;
    Parts m_parts;
    std::shared_ptr<room::RoomPrepareBloc> m_prepare;
    bool m_connecting = false;
    bool m_opened = false;
};

// The "Quick meeting" entry of the meetings branch; tapping runs start.
QWidget *makeQuickMeetingEntry(std::function<void()> start);

} // namespace kelvara::composition
