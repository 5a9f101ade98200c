/*
 * Puts the meeting screen together and joins it to the holders behind it. Taps become events on
 * the meeting or moderation holder, or calls to the services, and the widgets are redrawn when the
 * meeting's state, the settings or the device list changes. render spreads a meeting state over
 * the widgets, and renderBars rebuilds the top and bottom bars from all three sources. Between
 * redraws the page remembers the latest device list, whether the reactions picker is open and the
 * capacity the tile strip last reported.
 */
#include "features/room/ui/meeting_stage_page.h"

#include "core/texts/localization_scope.h"
#include "features/room/domain/meeting_state_accessors.h"
#include "features/room/ui/bar_slot.h"
#include "features/room/ui/in_meeting_notice_stack.h"
#include "features/room/ui/leave_button.h"
#include "features/room/ui/meeting_bottom_bar.h"
#include "features/room/ui/meeting_manage_panel.h"
#include "features/room/ui/meeting_participants_panel.h"
#include "features/room/ui/meeting_reactions_bar.h"
#include "features/room/ui/meeting_stage.h"
#include "features/room/ui/meeting_stage_area.h"
#include "features/room/ui/meeting_sub_room_strip.h"
#include "features/room/ui/side_panel_column.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/priority_button.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QRandomGenerator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

namespace event = models::meeting_room_event;
using platform::media::TrackSource;

// The session room's title inside one, once the meeting's metadata has a title.
QString titleOf(const models::RoomNewState &state, const QString &given)
{
    // The main room's title decides, also inside a sub-room: while it is empty the title given to
    // the page stands, and after that the current room's title is used.
    if (mainRoomMetaOrDefault(state).title.isEmpty())
        return given;
    return currentRoomMeta(state).title;
}

// Opens and closes the moderator's meeting controls.
QWidget *manageButton(std::function<void()> tap, QWidget *parent)
{
    auto *button = new ui::PriorityButton({}, ui::PriorityButtonSize::small,
                                          ui::PriorityButtonStyle::secondary, parent);
    button->setObjectName(u"meetingManage"_s);
    button->setIconAsset(u"assets/new_icons/size20/ic_ellipsis_vertical.svg"_s);
    button->setOnTap(std::move(tap));
    return button;
}

} // namespace

// meeting, settings and hardware are used without a check, so they must be set; moderation,
// leaveMeeting, toggleSaveTraffic and dismissNotices may be empty. Some members are handed to
// others: m_moderation decides whether the participants panel gets its moderate action, m_leave
// goes into the bottom bar, and m_stage and m_subRooms go into m_area. C++ initialises members in
// the order the class declares them, so that order has to put these first.
MeetingStagePage::MeetingStagePage(QString title, Services services, QWidget *parent)
    : QWidget(parent)
    , m_title(std::move(title))
    , m_services(std::move(services))
    , m_appBar(new QWidget(this))
    , m_roomTitle(new ui::KitLabel(
          m_title, [](const QWidget *w) { return ui::appTextStylesOf(w).medium20; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, m_appBar))
    , m_manageButton(manageButton(
          [this] {
              // The tap does not look at the state: the same event goes out whether the drawer is
              // open or closed.
              m_services.meeting->add(event::OpenDrawer{models::OpenDrawer::meetingManage, 0});
          },
          m_appBar))
    , m_manage(new MeetingManagePanel(*m_services.meeting, this))
    , m_stage(new MeetingStage(
          [this](std::optional<models::ParticipantTrack> track) {
              // An empty track leaves full screen. The stage changes views once the new state
              // reaches render.
              m_services.meeting->add(event::SetFullScreenTrack{std::move(track)});
          },
          [this](int capacity) { sendCapacity(capacity); }, this))
    , m_moderation(m_services.moderation
                       ? new MeetingModeration(*m_services.meeting, *m_services.moderation, this)
                       : nullptr)
    , m_participants(new MeetingParticipantsPanel(
          {.search =
               [this](const QString &text) {
                   m_services.meeting->add(event::SearchParticipants{text});
               },
           .selectFilter =
               [this](models::ParticipantFilter filter) {
                   m_services.meeting->add(event::SelectParticipantFilter{filter});
               },
           .acceptWaiting =
               [this](const QString &identity) {
                   m_services.meeting->add(event::AcceptJoinRequest{identity});
               },
           .rejectWaiting =
               [this](const QString &identity) {
                   m_services.meeting->add(event::RejectJoinRequest{identity});
               },
           .acceptAllWaiting = [this] { m_services.meeting->add(event::AcceptAllJoinRequests{}); },
           .moderate = m_moderation ? std::function([this](models::ModeratorEvent e) {
               // This action is handed over just when m_moderation exists, so it needs no check
               // here.
               m_moderation->add(std::move(e));
           })
                                    : nullptr},
          this))
    , m_subRooms(new MeetingSubRoomStrip(
          {.accept = [this] { m_services.meeting->add(event::AcceptSubRoomInvite{}); },
           .reject = [this] { m_services.meeting->add(event::RejectSubRoomInvite{}); },
           .returnToMainRoom = [this] { m_services.meeting->add(event::MoveToCommonRoom{}); },
           .callModerator = [this] { m_services.meeting->add(event::CallModerator{}); }},
          this))
    , m_reactions(
          new MeetingReactionsBar([this](models::ReactionType type) { sendReaction(type); }, this))
    , m_leave(new LeaveButton(
          {.leaveMeeting =
               [this](const QString &roomId) {
                   if (m_services.leaveMeeting)
                       m_services.leaveMeeting(roomId);
               },
           .endMeetingForAll = [this](const QString &roomId) { endMeetingForAll(roomId); }},
          this))
    , m_bottomBar(new MeetingBottomBar(
          {.toggleCamera =
               [this] {
                   // The quality is read at the tap, so a setting changed during the meeting
                   // counts from the next tap on.
                   m_services.meeting->add(
                       event::ToggleCamera{m_services.settings->state().videoOutputQuality});
               },
           .toggleMicrophone =
               [this] {
                   // A tap sends the selected input, not an on or off value. Before the first
                   // device list, or with nothing selected, a default-constructed device goes
                   // instead.
                   const auto input = m_devices ? m_devices->selectedAudioInput : std::nullopt;
                   m_services.meeting->add(
                       event::SelectAudioInput{input.value_or(platform::media::MediaDevice{})});
               },
           .chooseDevice =
               [this](const platform::media::MediaDevice &device) {
                   // Choosing needs the device list, so a choice made before the first hardware
                   // state is ignored.
                   if (m_devices)
                       selectMediaDevice(*m_services.hardware, *m_devices, device);
               },
           .toggleReactions =
               [this] {
                   // The picker's open flag lives in the page and not in the meeting's state, so
                   // no watch redraws the bars after it changes and the redraw is asked for here.
                   m_reactionsOpen = !m_reactionsOpen;
                   renderBars();
               },
           .toggleHand = [this] { m_services.meeting->add(event::ToggleRaiseHand{}); },
           .toggleSaveTraffic =
               [this] {
                   if (m_services.toggleSaveTraffic)
                       m_services.toggleSaveTraffic();
               },
           .toggleParticipants =
               [this] {
                   m_services.meeting->add(event::OpenDrawer{models::OpenDrawer::participants, 0});
               }},
          m_leave, this))
    , m_area(new MeetingStageArea(m_stage, m_subRooms, this))
    , m_topSlot(new BarSlot(m_appBar, 16, this))
    , m_bottomSlot(nullptr)
{
    setObjectName(u"roomPage"_s);
    m_appBar->setObjectName(u"appBar"_s);
    m_roomTitle->setObjectName(u"roomTitle"_s);
    m_roomTitle->setMaxLines(1);
    m_appBar->setFixedHeight(56);
    auto *appBar = new QHBoxLayout(m_appBar);
    appBar->setContentsMargins(24, 0, 24, 0);
    // The stretch gives the title the free width and keeps the manage button and any later
    // controls at the right edge.
    appBar->addWidget(m_roomTitle, 1);
    appBar->addWidget(m_manageButton);

    // Each panel is registered under the drawer value that its button sends and that render checks
    // before drawing it.
    m_area->sidePanels()->addPanel(models::OpenDrawer::participants, m_participants);
    m_area->sidePanels()->addPanel(models::OpenDrawer::meetingManage, m_manage);

    // The reactions picker rises and falls with the control bar under it.
    auto *controls = new QWidget;
    auto *controlsColumn = new QVBoxLayout(controls);
    controlsColumn->setContentsMargins(0, 0, 0, 0);
    controlsColumn->setSpacing(8);
    controlsColumn->addWidget(m_reactions, 0, Qt::AlignHCenter);
    controlsColumn->addWidget(m_bottomBar);
    // The slot is made here and not in the initialiser list, because it wraps the column of picker
    // and control bar just built. renderBars uses it without a check, so it has to be set before
    // the watches below.
    m_bottomSlot = new BarSlot(controls, 0, this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_topSlot);
    column->addWidget(m_area, 1);
    column->addWidget(m_bottomSlot);

    if (m_services.moderation)
        m_services.moderation->effects(
            this, [this](const models::ModeratorEffect &effect) { showModerationEffect(effect); });

    // The watches start after the widgets are in place, since their callbacks draw into them, and
    // a callback made during the call itself would already need them.
    m_services.hardware->watch(this, [this](const models::HardwareBlocState &devices) {
        // The list is kept because redraws and taps that come between device changes need it too.
        m_devices = devices;
        renderBars();
    });
    m_services.settings->watch(this, [this](const core::AppConfigState &) { renderBars(); });
    m_services.meeting->watch(this, [this](const models::RoomNewState &state) { render(state); });
}

void MeetingStagePage::addAppBarControl(QWidget *control)
{
    control->setParent(m_appBar);
    // New controls line up to the right of the manage button, in the order they are added.
    m_appBar->layout()->addWidget(control);
}

void MeetingStagePage::addBottomBarControl(QWidget *control)
{
    m_bottomBar->addControl(control);
}

void MeetingStagePage::render(const models::RoomNewState &state)
{
    // The title is worked out again for each state, so moving between the main room and a sub-room
    // changes it without a separate event.
    m_roomTitle->setText(titleOf(state, m_title));
    m_stage->showState(state);
    // A closed drawer follows nothing: it is drawn from the state it opens with.
    if (state.openDrawer == models::OpenDrawer::participants)
        m_participants->showState(state);
    // Only moderators manage the meeting.
    m_manageButton->setVisible(isModerator(localParticipantMetaOf(state)));
    if (state.openDrawer == models::OpenDrawer::meetingManage)
        m_manage->showState(state);
    m_subRooms->showState(state);
    m_area->showState(state);
    renderBars();
    // Last: the holder may answer at once with a new state.
    if (m_capacity > 0 && m_capacity != state.visibleParticipantOnPageCount)
        sendCapacity(m_capacity);
}

void MeetingStagePage::renderBars()
{
    // The state is read from the holder and not passed in, because the settings, the devices and
    // the reactions toggle redraw the bars as well.
    const models::RoomNewState &state = m_services.meeting->state();
    m_topSlot->setBarShown(state.isControlsVisible);
    m_bottomSlot->setBarShown(state.isControlsVisible);
    // The picker sits inside the bottom slot, but hiding the bars does not reset its flag: a
    // picker left open is still open when they return.
    m_reactions->setVisible(m_reactionsOpen);

    const models::ParticipantMeta &meta = localParticipantMetaOf(state);
    // Ending the meeting for all takes both a moderation holder and the moderator's role. The room
    // id and the broadcast flag are those of the current room, which may be a sub-room.
    m_leave->showView({.roomId = currentRoomIdText(state),
                       .confirmOnLeave = m_services.settings->state().confirmWhenLeavingRoom,
                       .mayEndForAll = m_moderation && isModerator(meta),
                       .broadcast = currentRoomMeta(state).broadcastEnabled});
    // There may be no local participant; camera and microphone then show as off, while the rights
    // to share still come from the metadata.
    const platform::media::ParticipantPtr local = currentLocalParticipant(state);
    BottomBarView view;
    view.cameraOn = local && isCameraOn(*local);
    view.canShareVideo = canShareVideo(meta);
    view.microphoneOn = local && local->isSourceEnabled(TrackSource::Microphone);
    view.canShareAudio = canShareAudio(meta);
    // Until the first device list arrives the three choices keep the view's defaults.
    if (m_devices) {
        view.cameras = choicesOf(m_devices->videoInputs, m_devices->selectedVideoInput);
        view.microphones = choicesOf(m_devices->audioInputs, m_devices->selectedAudioInput);
        view.speakers = choicesOf(m_devices->audioOutputs, m_devices->selectedAudioOutput);
    }
    view.reactionsOpen = m_reactionsOpen;
    // Having a timestamp at all means the hand is up. handBusy follows the request's status
    // separately, so a raised hand can also be busy while it is being lowered.
    view.handRaised = meta.handRaisedTS.has_value();
    view.handBusy = isLoading(state.handRaiseStatus);
    view.saveTraffic = m_services.settings->state().isSaveTraffic;
    // This comes from the state and not from the tap, so the button also goes off when the manage
    // panel takes the drawer's place.
    view.participantsOpen = state.openDrawer == models::OpenDrawer::participants;
    m_bottomBar->showView(view);
}

// The holder pages the tiles by what the strip holds.
void MeetingStagePage::sendCapacity(int capacity)
{
    // The capacity is stored before the comparison, so render can send it again while a state
    // carries another count. With room for 5 tiles and a count of 3, an event with 5 goes out; a
    // later state still at 3 repeats it, and one at 5 ends the exchange. render does not repeat a
    // capacity of 0.
    m_capacity = capacity;
    if (capacity != m_services.meeting->state().visibleParticipantOnPageCount)
        m_services.meeting->add(event::SetVisibleParticipantCount{capacity});
}

void MeetingStagePage::sendReaction(models::ReactionType type)
{
    // The name is the one the state holds at the tap. The last value is a fresh random number for
    // each reaction, from 0 up to but not including 1.
    const QString name = localParticipantMetaOf(m_services.meeting->state()).displayName;
    m_services.meeting->add(event::SendReaction{
        models::newRoomReactionEntity({name, type, QRandomGenerator::global()->generateDouble()})});
}

// The meeting ends for everyone, also from inside a sub-room; its end takes the user on.
void MeetingStagePage::endMeetingForAll(const QString &roomId)
{
    // Notices are dismissed first, even without a moderation holder. Nothing more happens in that
    // case, which renderBars matches by passing mayEndForAll as false.
    if (m_services.dismissNotices)
        m_services.dismissNotices();
    if (m_moderation)
        m_moderation->add(models::moderator_event::CloseRoom{roomId});
}

// The meeting goes on: the user is told why it did not end.
void MeetingStagePage::showModerationEffect(const models::ModeratorEffect &effect)
{
    // std::get throws when the effect holds another alternative, so a further kind of effect needs
    // a branch of its own ahead of this line.
    const auto &failed = std::get<models::moderator_effect::CloseRoomFailed>(effect);
    InMeetingNotice notice;
    notice.kind = core::NotificationKind::critical;
    // The text is made once, in the language in use when the failure arrives.
    notice.title = failureMessage(failed.failure, languageOf(this));
    notice.bottomOffset = kRaisedNoticeOffset;
    InMeetingNoticeStack::of(this).show(notice);
}

void MeetingStagePage::setShareScreen(std::function<void()> open)
{
    // The action goes straight to the bar; the page keeps no copy to call later.
    m_bottomBar->setShareScreen(std::move(open));
}

} // namespace kelvara::room
