#pragma once

#include "features/meeting_session/state/meeting_room_holder.h"

#include <QPointer>
#include <QWidget>

namespace kelvara::room {

// The meeting view of the handset page: the stage over the whole area and, while the meeting
// asks for the chat's overlay, the recent messages at the top centre and "Write to chat" 16 px
// from the bottom-right corner, moved beside the floating track where the stage shows one.
class HandsetMeetingView final : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kRecentChatSize{300, 150};
    static constexpr int kEntryInset = 16;

    // Either chat widget may be none: that part of the overlay is left out.
    HandsetMeetingView(MeetingRoomHolder &meeting, QWidget *recentChat, QWidget *writeToChat,
                       QWidget *parent = nullptr);

    // Takes the stage (back) under the overlay; another view may borrow it meanwhile.
    void holdStage(QWidget *stage);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();
    [[nodiscard]] QRect entryPlace(QSize size) const;

    QPointer<QWidget> m_stage;
    QWidget *m_recentChat;
    QWidget *m_writeToChat;
};

} // namespace kelvara::room
