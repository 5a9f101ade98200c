/*
 * Builds a column of buttons over the meeting holder's state and turns each tap into an event
 * added to that holder. The tap handlers do not touch the buttons; showState sets the selected
 * look, the busy mark, the failure text and the recording and broadcast labels from the state it
 * is given. applyTexts sets the labels that depend on the language alone. Some controls read the
 * current room and others the main one, and a control's tap and its display must use the same
 * room.
 */
#include "features/room/ui/meeting_manage_panel.h"

#include "core/texts/localization_scope.h"
#include "features/room/domain/meeting_state_accessors.h"
#include "ui_kit/controls/kit_buttons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

namespace event = models::meeting_room_event;
using models::RoomPrivacy;

// Starts hidden, so it takes no space in the column until showFailure has a message for it.
ui::KitLabel *failureLabel(QWidget *parent)
{
    auto *label = new ui::KitLabel(
        {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular14; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textError; }, parent);
    label->hide();
    return label;
}

// The status's failure under its control: the failure's own message, or `otherwise` for a
// failure that carries none.
void showFailure(ui::KitLabel *label, const RequestStatus &status, const Failure &otherwise)
{
    // A status that is not failed hides the label, so an old message does not stay under a control
    // whose later request is running or done.
    if (!isFailed(status)) {
        label->hide();
        return;
    }
    // The message is put together in the language of this moment, so a language change has to pass
    // through here again.
    const Failure *failure = failureIn(status);
    label->setText(messageFor(failure ? *failure : otherwise, localizedTextsOf(label)));
    label->show();
}

// The two marks are independent: a running request makes the button busy without changing whether
// it looks switched on.
void showToggle(ui::KitButton *button, bool on, const RequestStatus &status)
{
    button->setSelected(on);
    button->setBusy(isLoading(status));
}

} // namespace

// The holder is kept by reference and read later by the tap handlers and the language callback, so
// it must outlive the panel.
MeetingManagePanel::MeetingManagePanel(MeetingRoomHolder &meeting, QWidget *parent)
    : QWidget(parent)
    , m_meeting(meeting)
    , m_title(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium20; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, this))
    , m_recording(addControl(u"manage:recording"_s,
                             [this] {
                                 // The state is read at the tap, not when the button is made, so
                                 // one button both starts and stops: with recording true the tap
                                 // adds StopRecording, with false StartRecording.
                                 if (currentRoomMeta(m_meeting.state()).recording)
                                     m_meeting.add(event::StopRecording{});
                                 else
                                     m_meeting.add(event::StartRecording{});
                             }))
    , m_broadcast(addControl(u"manage:broadcast"_s,
                             [this] {
                                 // Broadcasting is read from the main room here and in showState,
                                 // so the label and the tap agree.
                                 if (mainRoomMetaOrDefault(m_meeting.state()).broadcasting)
                                     m_meeting.add(event::StopBroadcast{});
                                 else
                                     m_meeting.add(event::StartBroadcast{});
                             }))
    , m_free(addControl(
          u"manage:privacy:free"_s,
          [this] {
              // The three entry modes are choices, not toggles: each tap names its own mode,
              // whichever is selected now. They share one request status, so they are made without
              // failure labels and m_privacyFailure serves them all.
              m_meeting.add(models::RoomPrivacyChangeEvent{false, RoomPrivacy::free, true});
          },
          false))
    , m_authorisedOnly(addControl(
          u"manage:privacy:zqAuth"_s,
          [this] {
              m_meeting.add(models::RoomPrivacyChangeEvent{true, RoomPrivacy::zqAuth, true});
          },
          false))
    , m_invitedOnly(addControl(
          u"manage:privacy:zqAuthInvites"_s,
          [this] {
              m_meeting.add(models::RoomPrivacyChangeEvent{true, RoomPrivacy::zqAuthInvites, true});
          },
          false))
    , m_privacyFailure(failureLabel(this))
    , m_waitingRoom(addControl(u"manage:waitingRoom"_s,
                               [this] {
                                   // Sends the wanted value, not a request to flip: with
                                   // hasWaitingRoom false the event carries true. A second tap
                                   // before the state changes sends true again instead of undoing
                                   // the first. The three sharing switches below work the same
                                   // way.
                                   m_meeting.add(event::SetWaitingRoom{
                                       !mainRoomMetaOrDefault(m_meeting.state()).hasWaitingRoom});
                               }))
    , m_shareAudio(addControl(u"manage:shareAudio"_s,
                              [this] {
                                  // The sharing switches read the current room, unlike the waiting
                                  // room switch above, which reads the main one.
                                  m_meeting.add(event::SetUsersCanShareAudio{
                                      !currentRoomMeta(m_meeting.state()).usersCanShareAudio});
                              }))
    , m_shareVideo(addControl(u"manage:shareVideo"_s,
                              [this] {
                                  m_meeting.add(event::SetUsersCanShareVideo{
                                      !currentRoomMeta(m_meeting.state()).usersCanShareVideo});
                              }))
    , m_shareScreen(addControl(u"manage:shareScreen"_s,
                               [this] {
                                   m_meeting.add(event::SetUsersCanShareScreen{
                                       !currentRoomMeta(m_meeting.state()).usersCanShareScreen});
                               }))
    , m_muteAll(addControl(
          u"manage:muteAll"_s, [this] { m_meeting.add(event::MuteAll{}); }, false))
{
    setObjectName(u"meetingManagePanel"_s);
    setFixedWidth(kWidth);
    m_privacyFailure->setObjectName(u"manage:privacyFailure"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    column->addWidget(m_title);
    // The order in this list is the order on screen. Copying a Control copies just two pointers.
    // The entry modes come last, so that their shared failure label lands right under them.
    for (const Control &control :
         {m_recording, m_broadcast, m_free, m_authorisedOnly, m_invitedOnly}) {
        column->addWidget(control.button, 0, Qt::AlignLeft);
        if (control.failure)
            column->addWidget(control.failure);
    }
    column->addWidget(m_privacyFailure);
    for (const Control &control :
         {m_waitingRoom, m_shareAudio, m_shareVideo, m_shareScreen, m_muteAll}) {
        column->addWidget(control.button, 0, Qt::AlignLeft);
        if (control.failure)
            column->addWidget(control.failure);
    }
    column->addStretch();
    // Both calls are needed: applyTexts leaves out the recording and broadcast labels, and failure
    // messages are made only in showState.
    onLanguageChange(this, [this] {
        applyTexts();
        showState(m_meeting.state());
    });
    showState(m_meeting.state());
}

// Makes the button and, if asked, its failure label as children of the panel; the constructor
// places them in the column. It runs from the initializer list, before most members are set, so it
// must not read those members.
MeetingManagePanel::Control
MeetingManagePanel::addControl(const QString &name, std::function<void()> tap, bool withFailure)
{
    auto *button =
        new ui::KitButton(ui::KitButtonKind::selectableTag, {}, ui::KitButtonScale::small, this);
    button->setObjectName(name);
    button->setOnTap(std::move(tap));
    ui::KitLabel *failure = withFailure ? failureLabel(this) : nullptr;
    // The label's name is built from the button's: "manage:recording" gives
    // "manage:recordingFailure".
    if (failure)
        failure->setObjectName(name + u"Failure"_s);
    return {button, failure};
}

void MeetingManagePanel::applyTexts()
{
    m_title->setText(localized(this, u"Управление встречей"_s, u"Meeting management"_s));
    m_free.button->setLabel(localized(this, u"Свободный вход"_s, u"Free entry"_s));
    m_authorisedOnly.button->setLabel(
        localized(this, u"Только авторизованные пользователи"_s, u"Authorized users only"_s));
    m_invitedOnly.button->setLabel(
        localized(this, u"Только приглашённые"_s, u"Invited users only"_s));
    m_waitingRoom.button->setLabel(localized(this, u"Комната ожидания"_s, u"Waiting room"_s));
    m_shareAudio.button->setLabel(
        localized(this, u"Участники включают микрофон"_s, u"Participants may use microphones"_s));
    m_shareVideo.button->setLabel(
        localized(this, u"Участники включают камеру"_s, u"Participants may use cameras"_s));
    m_shareScreen.button->setLabel(
        localized(this, u"Участники показывают экран"_s, u"Participants may share screens"_s));
    // Muting is a one-off command, so showState gives this button no selected or busy mark.
    m_muteAll.button->setLabel(
        localized(this, u"Выключить все микрофоны"_s, u"Mute all microphones"_s));
}

// Works only from the state passed in and keeps no copy, so it can be repeated with an unchanged
// state, as a language change does.
void MeetingManagePanel::showState(const models::RoomNewState &state)
{
    const models::RoomMeta &current = currentRoomMeta(state);
    const models::RoomMeta &main = mainRoomMetaOrDefault(state);

    m_recording.button->setLabel(current.recording
                                     ? localized(this, u"Остановить запись"_s, u"Stop recording"_s)
                                     : localized(this, u"Начать запись"_s, u"Start recording"_s));
    showToggle(m_recording.button, current.recording, state.recordingStatus);
    // When a failed status has no details, recording and broadcast fall back to UnexpectedFailure,
    // and the room settings further down to UpdateRoomFailure.
    showFailure(m_recording.failure, state.recordingStatus, UnexpectedFailure{});
    m_broadcast.button->setLabel(
        main.broadcasting ? localized(this, u"Остановить трансляцию"_s, u"Stop broadcast"_s)
                          : localized(this, u"Начать трансляцию"_s, u"Start broadcast"_s));
    showToggle(m_broadcast.button, main.broadcasting, state.broadcastingStatus);
    showFailure(m_broadcast.failure, state.broadcastingStatus, UnexpectedFailure{});

    const auto privacy = current.roomPrivacy;
    // All three buttons get the same status, so changing the mode makes all of them busy together.
    // At most one matches the current mode: with zqAuth only m_authorisedOnly is selected.
    showToggle(m_free.button, privacy == RoomPrivacy::free, state.onlyAuthUsersRoomStatus);
    showToggle(m_authorisedOnly.button, privacy == RoomPrivacy::zqAuth,
               state.onlyAuthUsersRoomStatus);
    showToggle(m_invitedOnly.button, privacy == RoomPrivacy::zqAuthInvites,
               state.onlyAuthUsersRoomStatus);
    showFailure(m_privacyFailure, state.onlyAuthUsersRoomStatus, UpdateRoomFailure{});

    // The waiting room is the meeting's own, also seen from a sub-room.
    showToggle(m_waitingRoom.button, main.hasWaitingRoom, state.waitingRoomStatus);
    showFailure(m_waitingRoom.failure, state.waitingRoomStatus, UpdateRoomFailure{});
    showToggle(m_shareAudio.button, current.usersCanShareAudio, state.audioShareStatus);
    showFailure(m_shareAudio.failure, state.audioShareStatus, UpdateRoomFailure{});
    showToggle(m_shareVideo.button, current.usersCanShareVideo, state.videoShareStatus);
    showFailure(m_shareVideo.failure, state.videoShareStatus, UpdateRoomFailure{});
    showToggle(m_shareScreen.button, current.usersCanShareScreen, state.screenShareStatus);
    showFailure(m_shareScreen.failure, state.screenShareStatus, UpdateRoomFailure{});
}

void MeetingManagePanel::paintEvent(QPaintEvent *)
{
    // Draws just the background; the title and controls are child widgets that paint themselves
    // over it.
    ui::fillRoundedRect(*this, 16, ui::appUiColorsOf(this).backgroundRaised);
}

} // namespace kelvara::room
