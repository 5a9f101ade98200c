#pragma once

#include "features/meeting_screen/ui/bars/layout_menu.h"
#include "features/meeting_session/state/meeting_room_holder.h"

#include <QWidget>

class QHBoxLayout;

namespace kelvara::ui {
class KitLabel;
}

namespace kelvara::room {

class MeetingElapsedText;
class RoomAppbarRecordingIndicator;

// The room's title over how many are in it, at most 320 wide; gone while the user is moved
// between rooms.
class RoomAppbarTitle final : public QWidget {
    Q_OBJECT
public:
    // given names the meeting while its metadata has no title.
    RoomAppbarTitle(QString given, QWidget *parent = nullptr);
    void showState(const models::RoomNewState &state);

private:
    QString m_given;
    ui::KitLabel *m_title;
    ui::KitLabel *m_count;
};

// The meeting page's top bar: the title block at the left, the meeting's running time centred
// over the whole bar, the recording label and the layout menu at the right. 68 high while an
// invitation to a session room waits for an answer, 92 otherwise.
class RoomAppbarDesktop final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 92;
    static constexpr int kInvitedHeight = 68;

    RoomAppbarDesktop(MeetingRoomHolder &meeting, core::AppConfigHolder &settings,
                      LayoutMenu::Actions layoutActions, QString givenTitle,
                      QWidget *parent = nullptr);

    // A control of another feature, after the title.
    void addControl(QWidget *control);

private:
    void showState(const models::RoomNewState &state);

    MeetingElapsedText *m_clock;
    RoomAppbarTitle *m_title;
    QHBoxLayout *m_controls;
    RoomAppbarRecordingIndicator *m_recording;
    LayoutMenu *m_layoutMenu;
};

} // namespace kelvara::room
