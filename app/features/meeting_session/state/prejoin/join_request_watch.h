#pragma once

#include "features/meeting_session/state/meeting_session.h"
#include "models/room/room_prepare_values.h"
#include "platform/media/media_room.h"

#include <QObject>

#include <functional>

namespace kelvara::room {

// Hears the host's answer to this user's join request in one media room, from before its
// connect on: the server's join-request answer (the same message from a participant is
// dropped), or the local metadata's `waiting` turning false. The first answer is final.
class JoinRequestWatch final : public QObject {
    Q_OBJECT
public:
    using OnAnswer = std::function<void(models::RoomAdmission answer)>;

    JoinRequestWatch(std::shared_ptr<platform::media::MediaRoom> room, OnAnswer onAnswer);

    // none until answered, then admitted or rejected.
    [[nodiscard]] models::RoomAdmission answer() const { return m_answer; }

private:
    void onSignal(const RoomSignal &roomSignal);
    void answer(models::RoomAdmission answer);

    // The room's reader while the user waits.
    MeetingSession m_session;
    OnAnswer m_onAnswer;
    models::RoomAdmission m_answer = models::RoomAdmission::none;
};

} // namespace kelvara::room
