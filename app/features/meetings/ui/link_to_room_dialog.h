#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace kelvara::meetings {

// The running meeting as its invitation block shows it.
struct RoomInvitation {
    QString roomId;
    bool privateRoomOwner = false; // the user owns a room open only to invited users
};

struct RoomInvitationActions {
    // Copies the participant link and says so.
    std::function<void(QWidget *context)> copyLink;
    // Where the owner issues single-use links.
    std::function<void()> generateLinks;
    // Hands the participant link to the system's share sheet.
    std::function<void()> share;
};

// The running meeting's invitation block: its code on a button that copies the link, the
// owner's way to the single-use links, and the share button.
class RoomInvitationBlock final : public QWidget {
    Q_OBJECT
public:
    RoomInvitationBlock(const RoomInvitation &room, RoomInvitationActions actions,
                        QWidget *parent = nullptr);

private:
    RoomInvitationActions m_actions;
};

// "Link to room": the block and "Done", at most 444 px wide. The block's own actions close it
// first where they lead elsewhere.
void showLinkToRoomDialog(QWidget *context, const RoomInvitation &room,
                          RoomInvitationActions actions);

} // namespace kelvara::meetings
