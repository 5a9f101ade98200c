#pragma once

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

    JoinRequestWatch(platform::media::MediaRoom &room, OnAnswer onAnswer);

    // none until answered, then admitted or rejected.
    [[nodiscard]] models::RoomAdmission answer() const { return m_answer; }

private:
    void onEvent(const platform::media::RoomEvent &event);
    void onData(const platform::media::DataMessage &message);
    void answer(models::RoomAdmission answer);

    platform::media::MediaRoom &m_room;
    OnAnswer m_onAnswer;
    models::RoomAdmission m_answer = models::RoomAdmission::none;
};

} // namespace kelvara::room
