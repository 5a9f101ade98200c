#pragma once

#include "features/meeting_session/state/meeting_session.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace kelvara::room {

// A moderator's request to turn the microphone on is heard by everyone; the one it names is
// asked, and a yes turns the microphone on in the room the request came through, if the user
// is still there.
class TurnOnRequestPolicy final : public QObject {
    Q_OBJECT
public:
    using Ask = std::function<void(bool inSubRoom)>;

    TurnOnRequestPolicy(MeetingSession &session, Ask ask, QObject *parent = nullptr);

    void answer(bool inSubRoom, bool yes);

private:
    void onSignal(const RoomSignal &roomSignal);

    QPointer<MeetingSession> m_session;
    Ask m_ask;
    // The room each open question came through.
    QPointer<platform::media::MediaRoom> m_askedIn;
};

} // namespace kelvara::room
