/*
 * Turns a tap into a create request and the answer into a screen: start adds a CreateRoom event to
 * the holder, and the effects it raises reach the subscription made in the constructor, which
 * opens the pre-join screen or shows the error dialog. Retry goes through start again, so the
 * owner is asked for anew.
 */
#include "features/meetings/ui/home_quick_meeting.h"

#include "base/values/overloaded.h"
#include "features/meetings/state/room_create_bloc.h"
#include "features/meetings/ui/room_create_error_dialog.h"

#include <QWidget>

namespace kelvara::meetings {

namespace effect = models::room_create_effect;

// holder must not be null: it is used here and in the destructor without a check.
HomeQuickMeeting::HomeQuickMeeting(
    QWidget *host, std::shared_ptr<RoomCreateBloc> holder, std::function<MeetingOwner()> owner,
    std::function<void(const models::PrepareRoomArgs &)> openPrepareRoom)
    : QObject(host)
    , m_host(host)
    , m_holder(std::move(holder))
    , m_owner(std::move(owner))
    , m_openPrepareRoom(std::move(openPrepareRoom))
{
    m_holder->effects(this, [this](const models::RoomCreateEffect &raised) {
        std::visit(
            overloaded{
                [this](const effect::GoToRoomPreparePage &go) {
                    if (m_openPrepareRoom)
                        m_openPrepareRoom(
                            prepareArgsOfCreatedRoom(go.roomId, quickMeetingParams({}).roomName));
                },
                [this](const effect::ShowRoomCreateErrorDialog &shown) {
                    // m_host empties itself when the widget is destroyed, and then no dialog is
                    // shown. The retry callback may outlive this object, so it holds a QPointer
                    // and does nothing once that is empty.
                    if (m_host)
                        showRoomCreateErrorDialog(m_host, shown.failure, [self = QPointer(this)] {
                            if (self)
                                self->start();
                        });
                },
            },
            raised);
    });
}

// Closes the holder itself, not just this reference, so whoever still shares it finds it closed.
HomeQuickMeeting::~HomeQuickMeeting()
{
    m_holder->close();
}

void HomeQuickMeeting::start()
{
    // Without an owner callback the request goes out with a default MeetingOwner.
    const MeetingOwner owner = m_owner ? m_owner() : MeetingOwner{};
    m_holder->add(models::room_create_event::CreateRoom{
        {std::make_shared<models::CreateRoomParams>(quickMeetingParams(owner))}});
}

} // namespace kelvara::meetings
