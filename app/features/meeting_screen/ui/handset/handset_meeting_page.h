#pragma once

#include "features/meeting_screen/ui/handset/compact_toolbar.h"
#include "features/meeting_screen/ui/meeting_room_page.h"
#include "features/meeting_screen/ui/panels/alerts_list.h"

#include <QWidget>

#include <functional>

class QStackedLayout;

namespace kelvara::ui {
class KitLabel;
}

namespace kelvara::room {

class CompactLeaveButton;
class CompactRoomAppBar;
class CompactWebinarAppBar;
class HandsetMeetingView;
class MeetingStage;
class OnTheGoControls;
class PullUpMenuScaffold;

// The meeting as a phone shows it, over the same holders as the desktop page: the compact app
// bar, or a webinar's own (while the bars are shown), the handset stage with the control row and
// the pull-up menu of the layout the room type and the user's role choose; in On-The-Go the title,
// the stage and the large controls. The menus' pages (participants, chat, settings, support,
// alerts) are pushed over the meeting and go back to it.
class HandsetMeetingPage final : public QWidget {
    Q_OBJECT
public:
    struct Extras {
        AlertsHolder *alerts = nullptr; // none: the alerts page stays empty
        // Makes the participants page, whose back button calls `back`; none: no page.
        std::function<QWidget *(std::function<void()> back)> makeParticipantsPage{};
        // The same for the meeting's settings.
        std::function<QWidget *(std::function<void()> back)> makeSettingsPage{};
        // "Link to room" over the meeting; none: the share copies the link.
        std::function<void(QWidget *context)> openLinkToRoom{};
        // The chat buttons as shown, with their unread badge; none: the button alone.
        std::function<QWidget *(QWidget *button)> badgeChatButton{};
        // The chat's overlay over the meeting: the recent messages and "Write to chat";
        // none: that part is left out.
        std::function<QWidget *()> makeRecentChat{};
        std::function<QWidget *()> makeWriteToChat{};
        // What the control row follows and the microphone hint asks and listens to
        // (CompactToolbarServices).
        MeetingSession *session = nullptr;
        platform::PermissionService *permissions = nullptr;
        std::function<void(QObject *, std::function<void(int)>)> watchMicrophoneLevels{};
    };

    HandsetMeetingPage(QString title, MeetingRoomPage::Services services, Extras extras,
                       QWidget *parent = nullptr);
    ~HandsetMeetingPage() override;

    // What the screen-share entry opens when the user does not share yet.
    void setShareScreen(std::function<void()> open);
    // Another feature's button in the app bar.
    void addAppBarControl(QWidget *control);
    // The layer the reactions rise in, over the meeting.
    [[nodiscard]] QWidget *reactionsLayer() const { return m_reactions; }
    // The card of the meeting's running poll, kept in the stage's bottom-left corner within
    // its maximum size, while the meeting itself shows (not in On-The-Go, under a page or
    // under the pulled-out menu).
    void setPollCard(QWidget *card);
    [[nodiscard]] MeetingStage *stage() const { return m_stage; }
    [[nodiscard]] PullUpMenuScaffold *scaffold() const { return m_scaffold; }
    [[nodiscard]] CompactLayout layoutShown() const { return m_layout; }
    // The page pushed over the meeting, or none.
    [[nodiscard]] QWidget *pushedPage() const { return m_pushed; }
    void push(HandsetPage page);
    void back();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void render();
    void showLayout(CompactLayout layout);
    void showMode(bool onTheGo);
    [[nodiscard]] QWidget *makePage(HandsetPage page);
    [[nodiscard]] QWidget *withHeader(const QString &name, QString title, QWidget *body,
                                      QWidget *action = nullptr);
    [[nodiscard]] CompactToolbarServices toolbarServices();
    void toggleScreenShare();
    void share();
    void leave();
    void endMeetingForAll(const QString &roomId);
    void openCard(const models::ParticipantTrack &track);
    void placePollCard();

    QString m_title;
    MeetingRoomPage::Services m_services;
    Extras m_extras;
    std::function<void()> m_shareScreen;
    QStackedLayout *m_pages;
    QWidget *m_meetingView;
    QStackedLayout *m_modes;
    QWidget *m_regular;
    QWidget *m_onTheGoView;
    CompactRoomAppBar *m_appBar;
    CompactWebinarAppBar *m_webinarBar;
    MeetingStage *m_stage;
    HandsetMeetingView *m_meetingArea;
    CompactLeaveButton *m_leave;
    PullUpMenuScaffold *m_scaffold;
    ui::KitLabel *m_onTheGoTitle;
    OnTheGoControls *m_onTheGoControls;
    QWidget *m_reactions;
    QWidget *m_pushed = nullptr;
    QWidget *m_pollCard = nullptr;
    CompactLayout m_layout = CompactLayout::meeting;
    bool m_onTheGo = false;
};

} // namespace kelvara::room
