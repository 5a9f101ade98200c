/*
 * Runs a meeting from one tap: create the room, connect to it, then open its page. start() sends
 * the creation request; the watch set in the constructor sees it succeed and starts connectTo(),
 * whose own watch waits for the connection and calls openRoom. m_connecting spans the gap between
 * the two holders, so the busy state stays up throughout, and m_opened bars a second opening. A
 * failure in either step clears the busy state and leaves start() usable again.
 */
#include "composition/meeting/quick_meeting.h"

#include "base/state/detach.h"
#include "composition/composition_texts.h"
#include "core/texts/localization_scope.h"
#include "core/texts/texts_table.h"
#include "features/meeting_session/state/prejoin/room_prepare_bloc.h"
#include "features/meetings/state/room_create_bloc.h"
#include "platform/media/media_room.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/dialogs/error_dialog_overlay.h"

#include <QWidget>

using namespace Qt::StringLiterals;

namespace kelvara::composition {
namespace {

// The quick meeting's fixed name, also its title on the meeting screen.
constexpr auto kQuickMeetingName = "Kelvara";

} // namespace

QuickMeeting::QuickMeeting(QWidget *host, Parts parts)
    : QObject(host)
    , m_host(host)
    , m_parts(std::move(parts))
{
    // The selector picks out the creation status alone, so the handler reads the full state again
    // to get the room id.
    m_parts.create->watch(
        this, [](const models::RoomCreateState &state) { return state.roomCreateStatus; },
        [this](const auto &) {
            const models::RoomCreateState &state = m_parts.create->state();
            // A success that arrives while a connection is under way does not count, so one tap
            // cannot start two connections.
            const bool created = isSucceeded(state.roomCreateStatus) && !m_connecting;
            m_connecting = m_connecting || created;
            // Called after m_connecting is set: on success the veil stays up although creation is
            // no longer loading, and on failure it is lifted before the dialog opens.
            veil();
            if (created) {
                detach(connectTo(state.roomId), u"Home: quick meeting"_s);
            } else if (const Failure *failure = failureIn(state.roomCreateStatus);
                       failure && m_host) {
                ui::showErrorDialog(m_host->window(),
                                    messageFor(*failure, localizedTextsOf(m_host)));
            }
        });
}

QuickMeeting::~QuickMeeting() = default;

void QuickMeeting::start()
{
    // A second tap during creation or connection is ignored, and so is one after the room has
    // opened.
    if (isBusy() || m_opened)
        return;
    const meetings::MeetingOwner owner = m_parts.owner ? m_parts.owner() : meetings::MeetingOwner{};
    auto params = std::make_shared<models::CreateRoomParams>();
    params->roomName = QString::fromLatin1(kQuickMeetingName);
    params->userName = owner.userName;
    params->ownerId = owner.ownerId;
    params->roomType = models::RoomType::allOnScreen;
    params->roomPrivacy = models::RoomPrivacy::free;
    params->recordAutostart = false;
    params->broadcastEnabled = false;
    m_parts.create->add(models::room_create_event::CreateRoom{{std::move(params)}});
}

bool QuickMeeting::isBusy() const
{
    // From the tap until the room opens or fails, without a gap between the two steps.
    return isLoading(m_parts.create->state().roomCreateStatus) || m_connecting;
}

QCoro::Task<> QuickMeeting::connectTo(QString roomId)
{
    // This object may be destroyed while the coroutine waits for the holder, so no member is
    // touched after the co_await until the guard has been checked.
    QPointer<QuickMeeting> self(this);
    auto making = m_parts.makePrepare();
    std::shared_ptr<room::RoomPrepareBloc> prepare = co_await making;
    if (!self)
        co_return;
    // Without a holder no connection can be tried; the veil is lifted and start() works again.
    if (!prepare) {
        m_connecting = false;
        veil();
        co_return;
    }
    m_prepare = std::move(prepare);
    m_prepare->watch(this, [this](const models::RoomPrepareState &state) {
        if (isFailed(state.connectRoomStatus))
            m_connecting = false; // the home stays usable for another try
        // Later states may still report success with a room, so m_opened lets just the first one
        // through.
        const bool entered = !m_opened && isSucceeded(state.connectRoomStatus) && state.room;
        if (entered)
            m_connecting = false;
        veil();
        if (!entered)
            return;
        // Set before the calls below, so a state change they cause cannot open the room again.
        m_opened = true;
        // The room and the tracks the connection published go to the meeting screen.
        m_prepare->add(models::room_prepare_event::PublishTracks{{}});
        const auto room = state.room;
        if (m_parts.openRoom)
            m_parts.openRoom(
                models::RoomPageArgs{room, room.get() ? room.get()->name() : QString()});
    });
    const meetings::MeetingOwner owner = m_parts.owner ? m_parts.owner() : meetings::MeetingOwner{};
    auto link = std::make_shared<models::RoomConnectInfoPayload>();
    link->roomId = roomId;
    link->roomTitle = QString::fromLatin1(kQuickMeetingName);
    // With an empty name the field keeps its default instead of being set to an empty string.
    if (!owner.userName.isEmpty())
        link->userName = owner.userName;
    // Without a settings function the meeting is entered with both camera and microphone off.
    const auto [camera, mic] =
        m_parts.cameraAndMic ? m_parts.cameraAndMic() : std::pair{false, false};
    // Sent after the watch is in place, so the connection's states reach the handler above.
    m_prepare->add(models::room_prepare_event::ConnectToRoom{link, camera, mic});
}

void QuickMeeting::veil()
{
    if (m_parts.setBusy)
        m_parts.setBusy(isBusy());
}

QWidget *makeQuickMeetingEntry(std::function<void()> start)
{
    // The button is made with an empty label, which localizeText fills through setLabel before
    // returning the button itself.
    auto *entry = localizeText(
        new ui::PriorityButton({}, ui::PriorityButtonSize::large, ui::PriorityButtonStyle::primary),
        &ui::PriorityButton::setLabel, &CompositionTexts::quickMeeting);
    entry->setObjectName(u"quickMeetingEntry"_s);
    entry->setOnTap(std::move(start));
    return entry;
}

} // namespace kelvara::composition
