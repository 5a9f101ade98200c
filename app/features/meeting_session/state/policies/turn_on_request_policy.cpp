/*
 * Turns a signal into a question, and a yes into an enabled microphone. onSignal passes on a
 * request when it names the local participant of the room it came through, and remembers that room
 * for answer. The enabling runs detached, so its failure reaches the log and not the caller.
 */
#include "features/meeting_session/state/policies/turn_on_request_policy.h"

#include "base/state/detach.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace kelvara::room {

namespace media = platform::media;

namespace {

Q_LOGGING_CATEGORY(lcTurnOn, "kelvara.room.turnOn", QtInfoMsg)

QCoro::Task<> turnOnMicrophone(std::shared_ptr<media::MediaRoom> room)
{
    auto enabling = room->setMicrophoneEnabled(true);
    if (const auto enabled = co_await enabling; !enabled)
        qCWarning(lcTurnOn).noquote() << "[TurnOnRequest] microphone:" << toText(enabled.error());
}

} // namespace

TurnOnRequestPolicy::TurnOnRequestPolicy(MeetingSession &session, Ask ask, QObject *parent)
    : QObject(parent)
    , m_session(&session)
    , m_ask(std::move(ask))
{
    connect(&session, &MeetingSession::signalled, this, &TurnOnRequestPolicy::onSignal);
}

void TurnOnRequestPolicy::onSignal(const RoomSignal &roomSignal)
{
    const auto *asked = std::get_if<room_signal::TurnOnDeviceAsked>(&roomSignal);
    if (!asked || !m_session)
        return;
    auto *room = m_session->roomOf(asked->inSubRoom);
    // The identity is compared within the room of the request, main or sub, not across the
    // session.
    const auto local = room ? room->localParticipant() : nullptr;
    if (!local || asked->participantId != local->identity)
        return;
    // A later request replaces the room, so a yes meant for an earlier one no longer matches if
    // the rooms differ.
    m_askedIn = room;
    if (m_ask)
        m_ask(asked->inSubRoom);
}

void TurnOnRequestPolicy::answer(bool inSubRoom, bool yes)
{
    if (!yes || !m_session || !m_askedIn)
        return;
    // The room must still be the one asked from: a move meanwhile voids the answer.
    for (const auto &room : m_session->rooms())
        if (room.get() == m_askedIn.data() && room.get() == m_session->roomOf(inSubRoom))
            detach(turnOnMicrophone(room), u"Meeting: microphone on"_s);
}

} // namespace kelvara::room
