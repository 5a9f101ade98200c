// The room screen controller's side of the meeting session's signals.
#include "features/meeting_screen/ui/room_screen_controller.h"

#include "base/values/overloaded.h"
#include "core/settings/app_config_cubit.h"
#include "features/meeting_screen/ui/meeting_prompt_dialogs.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

Q_LOGGING_CATEGORY(lcRoomEvents, "kelvara.room.events", QtInfoMsg)

namespace media = platform::media;
namespace signal = room_signal;

} // namespace

void RoomScreenController::handleRoomSignal(const RoomSignal &roomSignal)
{
    qCDebug(lcRoomEvents).noquote() << "_handleRoomEvents" << toText(roomSignal);
    std::visit(
        overloaded{
            [this](const signal::DeviceTurnedOff &e) {
                if (auto notice = deviceTurnedOffNotice(language(), e.source))
                    show(*notice);
            },
            [this](const signal::SubRoomsClosed &) { show(subRoomsClosedNotice(language())); },
            [this](const signal::Reconnecting &) { show(reconnectingNotice(language())); },
            [this](const signal::ReconnectAttempt &e) {
                show(reconnectAttemptNotice(language(), e.attempt, e.maxAttempts));
            },
            [this](const signal::Reconnected &) { show(connectionRestoredNotice(language())); },
            [](const auto &) {},
        },
        roomSignal);
}

void RoomScreenController::askToTurnOnMicrophone(bool inSubRoom)
{
    // One request at a time: repeats while it is open ask nothing more.
    if (!m_page || m_turnOnPrompt)
        return;
    m_turnOnPrompt =
        new TurnOnDeviceRequestDialog(m_page, media::TrackSource::Microphone,
                                      [this, alive = QPointer(this), inSubRoom](bool yes) {
                                          if (!alive)
                                              return;
                                          m_turnOnPrompt = nullptr;
                                          if (m_turnOn)
                                              m_turnOn->answer(inSubRoom, yes);
                                      });
    m_turnOnPrompt->show();
}

} // namespace kelvara::room
