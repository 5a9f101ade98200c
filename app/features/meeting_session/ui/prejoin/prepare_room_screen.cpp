/*
 * Takes the user from a meeting link to an open room: it checks the room, offers name and device
 * choices, then connects and waits for admission. User actions become events on
 * `m_services.prepare`. Every state its watch reports goes first through react(), which acts on
 * transitions, and then through render(), which redraws from the whole state. Hardware reports
 * come through a second watch and meet the room state in renderDevices(). The flags for waiting,
 * opened, left and start reached are only ever set, so none of those steps is undone during the
 * screen's life.
 */
#include "features/meeting_session/ui/prejoin/prepare_room_screen.h"

#include "base/time/wall_clock.h"
#include "core/texts/localization_scope.h"
#include "core/texts/texts_table.h"
#include "features/meeting_session/domain/meeting_session_texts.h"
#include "features/meeting_session/domain/prejoin/prepare_room_rules.h"
#include "features/meeting_session/ui/device_toggle_row.h"
#include "features/meeting_session/ui/prejoin/camera_preview.h"
#include "features/meeting_session/ui/prejoin/join_name_entry.h"
#include "features/meeting_session/ui/prejoin/join_refusal_page.h"
#include "features/meeting_session/ui/prejoin/leave_waiting_room_dialog.h"
#include "features/meeting_session/ui/prejoin/permission_prompt.h"
#include "features/meeting_session/ui/prejoin/prepare_room_form.h"
#include "features/meeting_session/ui/prejoin/room_error_view.h"
#include "features/meeting_session/ui/prejoin/room_loading_view.h"
#include "platform/media/media_room.h"
#include "ui_kit/controls/buttons/small_controls.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/slim_scroll_bar.h"
#include "ui_kit/dialogs/error_dialog_overlay.h"

#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

namespace event = models::room_prepare_event;
using platform::media::MediaDevice;

// Inclusive limit, compared with the screen's own width in resizeEvent(): 1190 gives two columns,
// 1189 stacks them.
constexpr int kSideBySideWidth = 1190;

} // namespace

// Members are initialised in the order the header declares them, so `m_services` is filled before
// the preview, the device row and the form read it. They must read the member, because the
// `services` parameter has been moved from by then.
PrepareRoomScreen::PrepareRoomScreen(models::PrepareRoomArgs args, Services services,
                                     Navigation navigation, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_services(std::move(services))
    , m_navigation(std::move(navigation))
    , m_pages(new QStackedLayout)
    , m_prepare(new QWidget)
    , m_sides(new QBoxLayout(QBoxLayout::TopToBottom))
    , m_preview(new CameraPreview(m_services.user.displayName))
    , m_devices(new DeviceToggleRow({[this] { m_services.prepare->add(event::ToggleCamera{}); },
                                     [this] { m_services.prepare->add(event::ToggleMic{}); },
                                     [this](const MediaDevice &device) { choose(device); }}))
    , m_form(new PrepareRoomForm(
          m_services.nameEntry->view(),
          {[this] { onConnectPressed(); },
           [this] { m_services.prepare->add(event::ToggleAgreementAnalyticsSending{}); },
           [this] {
               // The end of the countdown changes nothing in the holder's state, so no watch would
               // fire. The flag is set first and the current state drawn again, which makes
               // plannedForLater() false and lets Connect become enabled.
               m_startReached = true;
               render(m_services.prepare->state());
           }}))
{
    setObjectName(u"prepareRoomScreen"_s);
    // start(), meetingTitle() and onConnectPressed() dereference the link without a check, so an
    // absent one is replaced by an empty payload here.
    if (!m_args.roomLink)
        m_args.roomLink = std::make_shared<models::RoomConnectInfoPayload>();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 16, 24, 16);
    auto *back = new ui::AppBackButton([this] { confirmLeave(); }, {});
    back->setObjectName(u"back"_s);
    outer->addWidget(back, 0, Qt::AlignLeft);
    outer->addLayout(m_pages, 1);

    // Must stay the first page added: render() selects the loading view by index 0.
    m_pages->addWidget(roomLoadingView(u"joinProgress"_s));

    auto *previewColumn = new QWidget;
    auto *previewLayout = new QVBoxLayout(previewColumn);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->setSpacing(16);
    previewLayout->addWidget(m_preview);
    m_devices->setObjectName(u"deviceRow"_s);
    previewLayout->addWidget(m_devices);
    m_sides->setSpacing(28);
    m_sides->addStretch();
    m_sides->addWidget(previewColumn, 0, Qt::AlignCenter);
    m_sides->addWidget(m_form, 0, Qt::AlignCenter);
    m_sides->addStretch();
    m_prepare->setLayout(m_sides);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(u"prepareScroll"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBar(new ui::SlimScrollBar(scroll));
    scroll->setWidget(m_prepare);
    scroll->viewport()->setAutoFillBackground(false);
    m_prepare->setAutoFillBackground(false);
    // The second page, which render() selects by index 1. Failure pages are added behind it and
    // selected by pointer.
    m_pages->addWidget(scroll);
    // The name is what a person changes here, so the keyboard goes to it.
    setFocusProxy(m_services.nameEntry->view());
    // Comes last because the subscriptions made there draw into the pages and widgets built above.
    start();
}

// Defined here rather than in the header, which only forward-declares JoinNameEntry: destroying
// the `unique_ptr` to it needs the complete type.
PrepareRoomScreen::~PrepareRoomScreen() = default;

void PrepareRoomScreen::start()
{
    RoomPrepareHolder &prepare = *m_services.prepare;
    // Subscribed before the first event is added, so a permission request raised while handling it
    // has a listener.
    prepare.effects(this, [this](const models::RoomPrepareEffect &effect) { onEffect(effect); });
    // The listener is in place before the name is filled in, so a change reported for that initial
    // name is validated like typed text.
    m_services.nameEntry->onNameChanged([this](const QString &name) {
        m_services.prepare->add(event::ValidateUsername{isJoinNameValid(name)});
    });
    m_services.nameEntry->setName(m_services.user.displayName);
    // With both the type and the entity at hand the room is already known and preparation starts
    // directly. If either is missing, the room is looked up by the ids in the link.
    if (m_args.roomType && m_args.roomEntity)
        prepare.add(event::Started{m_args.roomPermissions, *m_args.roomType, m_args.roomEntity});
    else
        prepare.add(event::CheckRoomExistence{m_args.roomLink->roomId, m_args.roomLink->inviteId});
    m_services.hardware->watch(this, [this](const models::HardwareBlocState &devices) {
        // The first report only sets the baseline, as there is nothing to compare it with. If it
        // names camera A and the next one camera B, only the second sends ChangeCameraDevice. A
        // changed position counts even when the selected input stays the same.
        const bool cameraChanged =
            m_lastHardware && (m_lastHardware->selectedVideoInput != devices.selectedVideoInput ||
                               m_lastHardware->cameraPosition != devices.cameraPosition);
        const bool micChanged =
            m_lastHardware && m_lastHardware->selectedAudioInput != devices.selectedAudioInput;
        m_lastHardware = devices;
        // A selection that has become empty is sent on as an empty device id.
        if (cameraChanged)
            m_services.prepare->add(event::ChangeCameraDevice{
                devices.cameraPosition,
                devices.selectedVideoInput ? devices.selectedVideoInput->deviceId : QString()});
        if (micChanged)
            m_services.prepare->add(event::ChangeMicDevice{
                devices.selectedAudioInput ? devices.selectedAudioInput->deviceId : QString()});
        renderDevices();
    });
    prepare.watch(this, [this](const models::RoomPrepareState &state) {
        // react() goes first because it stores `m_last` and may set `m_inWaitingRoom`, and
        // render() reads both in the same pass.
        react(state);
        render(state);
    });
}

void PrepareRoomScreen::react(const models::RoomPrepareState &state)
{
    // The new state is stored before anything acts on it, so openRoomScreen(), called further
    // down, already sees the new room in `m_last`.
    const std::optional<models::RoomPrepareState> before = std::exchange(m_last, state);
    // True only when a status enters the tested condition: loading to succeeded counts, succeeded
    // to succeeded does not. With no earlier state, a condition that already holds counts as
    // entered.
    const auto became = [&](auto field, auto test) {
        return test(state.*field) && (!before || !test((*before).*field));
    };
    // The preview's devices are initialised once the join check succeeds. Without a settings
    // callback both camera and microphone start off.
    if (became(&models::RoomPrepareState::joinRoomStatus, isSucceeded)) {
        const auto [camera, mic] = m_services.cameraAndMicInSettings
                                       ? m_services.cameraAndMicInSettings()
                                       : std::pair{false, false};
        m_services.prepare->add(event::Initialize{camera, mic});
    }
    // Initial is also where a connection begins, so an earlier state is required: only a fall back
    // to initial means the connection ended. The meetings list opens unless the user left or the
    // room screen has taken over, and the admission is not examined for this state.
    if (before && became(&models::RoomPrepareState::connectRoomStatus, isInitial)) {
        if (!m_left && !m_openedRoom && m_navigation.openMeetings)
            m_navigation.openMeetings();
        return;
    }
    // Tied to the transition, so further states that still carry the same failure don't open
    // another dialog.
    if (became(&models::RoomPrepareState::connectRoomStatus, isFailed)) {
        const Failure *failure = failureIn(state.connectRoomStatus);
        // Connect is asked again as the button would.
        ui::showErrorDialog(
            window(),
            failureMessage(failure ? *failure : Failure(RoomConnectFailure{}), languageOf(this)),
            {.onRetry = [screen = QPointer(this)] {
                // The dialog belongs to the window and may outlive this screen, hence the guarded
                // pointer.
                if (screen)
                    screen->onConnectPressed();
            }});
    }
    // The entered name becomes the account's displayed name only after a successful connection,
    // with "remember" on and a user who is not a guest.
    if (became(&models::RoomPrepareState::connectRoomStatus, isSucceeded) && state.saveUsername &&
        !m_services.user.guest && m_services.changeDisplayedName)
        m_services.changeDisplayedName(m_services.nameEntry->name().trimmed());
    // Admission is acted on when it changes, so a repeated `rejected` doesn't show the notice
    // again.
    if (before && before->admission == state.admission)
        return;
    switch (state.admission) {
    case models::RoomAdmission::waiting:
        m_inWaitingRoom = true;
        break;
    case models::RoomAdmission::admitted:
        openRoomScreen();
        break;
    case models::RoomAdmission::rejected:
        reject();
        break;
    case models::RoomAdmission::none:
        break;
    }
}

void PrepareRoomScreen::render(const models::RoomPrepareState &state)
{
    if (isFailed(state.joinRoomStatus)) {
        // The page is built on the first failure and reused for later states. A failure that maps
        // to a refusal gets its own page with a sign-in action; the others show their text and
        // Back.
        if (!m_failedJoin) {
            const Failure *failure = failureIn(state.joinRoomStatus);
            if (const auto refusal = joinRefusalOf(failure))
                m_failedJoin =
                    new JoinRefusalPage(*refusal, {[this] { leave(); },
                                                   [this] {
                                                       if (m_navigation.authorize)
                                                           m_navigation.authorize(*m_args.roomLink);
                                                   }});
            else
                m_failedJoin = new RoomErrorView(*failure, [this] { leave(); });
            m_pages->addWidget(m_failedJoin);
        }
        m_pages->setCurrentWidget(m_failedJoin);
        return;
    }
    if (!isSucceeded(state.joinRoomStatus)) {
        m_pages->setCurrentIndex(0);
        return;
    }
    // Focus moves only on the switch to the form. Doing it on each state would pull the keyboard
    // away from whatever the user is using. The focus proxy passes it to the name field.
    if (m_pages->currentIndex() != 1) {
        m_pages->setCurrentIndex(1);
        setFocus(); // the form has just appeared
    }
    const bool planned = plannedForLater(state);
    PrepareFormView view;
    view.waiting = m_inWaitingRoom;
    view.broadcast = state.roomEntity && state.roomEntity->broadcastEnabled;
    view.meetingTitle = meetingTitle();
    view.consentRequired = state.roomEntity && state.roomEntity->requiredAnalyticsAgreement;
    view.consentGiven = state.isAgreeSendAnalytics;
    if (planned && state.roomEntity)
        view.startsAt = state.roomEntity->plannedAt;
    // Both conditions are needed: a valid name in a meeting planned for later still leaves Connect
    // disabled, and the form gets the start time instead.
    view.connectEnabled = state.isUsernameValid && !planned;
    view.connecting = isLoading(state.connectRoomStatus);
    m_form->show(view);
    m_services.nameEntry->setOptions(
        {.editable = !m_inWaitingRoom,
         .remember = state.saveUsername,
         .offerRemember = !m_services.user.guest,
         .onToggleRemember = [this] { m_services.prepare->add(event::ToggleSaveUsername{}); }});
    // A track may still be present while the camera is off, so the switch decides whether it is
    // shown.
    m_preview->showTrack(state.cameraEnabled ? state.videoTrack.shared() : nullptr);
    renderDevices();
}

void PrepareRoomScreen::renderDevices()
{
    // Called from both watches, and either may report first. Nothing is drawn until the room state
    // and the hardware state are both known.
    if (!m_last || !m_lastHardware)
        return;
    const models::RoomPrepareState &state = *m_last;
    const models::HardwareBlocState &devices = *m_lastHardware;
    // A device can be switched only with the matching share permission and outside the waiting
    // room. There the menus stay empty too.
    DeviceToggle camera{state.cameraEnabled,
                        !m_inWaitingRoom && models::holdsShareVideo(state.roomPermissions),
                        {}};
    DeviceToggle microphone{
        state.micEnabled, !m_inWaitingRoom && models::holdsShareAudio(state.roomPermissions), {}};
    if (!m_inWaitingRoom) {
        camera.menu = choicesOf(devices.videoInputs, devices.selectedVideoInput);
        // Speakers are listed after the microphones in the same menu, so choose() can receive an
        // output device from the microphone button.
        microphone.menu = choicesOf(devices.audioInputs, devices.selectedAudioInput) +
                          choicesOf(devices.audioOutputs, devices.selectedAudioOutput);
    }
    m_devices->show(camera, microphone);
}

void PrepareRoomScreen::onEffect(const models::RoomPrepareEffect &effect)
{
    // Any effect other than the camera request is shown as a microphone request, so a new kind of
    // effect needs its own branch here.
    const bool camera =
        std::holds_alternative<models::room_prepare_effect::ShowCameraPermissionDialog>(effect);
    showPermissionPrompt(this, camera ? PermissionAsked::camera : PermissionAsked::microphone,
                         m_services.openPermissionSettings);
}

void PrepareRoomScreen::onConnectPressed()
{
    // Validated again here because the error dialog's retry calls this directly, without passing
    // the form's button. The check and the link both use the trimmed name: " Ann " joins as "Ann".
    const QString name = m_services.nameEntry->name().trimmed();
    if (!isJoinNameValid(name))
        return;
    m_args.roomLink->userName = name;
    m_services.prepare->add(event::ConnectToRoom{m_args.roomLink, false, false});
}

void PrepareRoomScreen::choose(const MediaDevice &device)
{
    if (!m_lastHardware)
        return;
    selectMediaDevice(*m_services.hardware, *m_lastHardware, device);
}

void PrepareRoomScreen::openRoomScreen()
{
    // Opens the room at most once, and only when the state already holds a room object.
    if (m_openedRoom || !m_last || !m_last->room)
        return;
    m_openedRoom = true;
    const auto output = m_lastHardware ? m_lastHardware->selectedAudioOutput : std::nullopt;
    // With no output selected, or no hardware report yet, a default-constructed device is passed.
    m_services.prepare->add(event::PublishTracks{output.value_or(MediaDevice{})});
    const auto room = m_last->room;
    if (m_navigation.openRoom)
        m_navigation.openRoom({room, room.get() ? room.get()->name() : QString()});
}

// Doesn't navigate or set `m_left`, so when the connection status falls back to initial, react()
// still opens the meetings list.
void PrepareRoomScreen::reject()
{
    m_services.prepare->add(event::Disconnect{});
    if (m_services.showCriticalNotice)
        m_services.showCriticalNotice(textsOf<MeetingSessionTexts>(this).excludedByModerator);
}

void PrepareRoomScreen::confirmLeave()
{
    if (!m_inWaitingRoom) {
        leave();
        return;
    }
    // The answer can come after the screen is destroyed, so the pointer is checked before leaving.
    openLeaveWaitingRoomDialog(window(), [self = QPointer(this)](bool yes) {
        if (self && yes)
            self->leave();
    });
}

void PrepareRoomScreen::offerName(const QString &name)
{
    if (m_services.nameEntry->name().isEmpty() && !name.isEmpty())
        m_services.nameEntry->setName(name);
}

void PrepareRoomScreen::leave()
{
    if (m_left)
        return;
    // Set before Disconnect so that the status reset it may cause doesn't make react() open the
    // meetings list on top of the leave navigation. It also makes a second call do nothing.
    m_left = true;
    m_services.prepare->add(event::Disconnect{});
    if (m_navigation.leave)
        m_navigation.leave();
}

// The first non-empty title wins: the link's, then the room entity's, then the localized quick
// meeting text.
QString PrepareRoomScreen::meetingTitle() const
{
    const auto &title = m_args.roomLink->roomTitle;
    if (title && !title->isEmpty())
        return *title;
    if (m_last && m_last->roomEntity && !m_last->roomEntity->title.isEmpty())
        return m_last->roomEntity->title;
    return textsOf<MeetingSessionTexts>(this).quickMeeting;
}

// Reads the clock at each call, so the answer can change between two draws of the same state. Once
// the countdown has ended it stays false whatever the clock says.
bool PrepareRoomScreen::plannedForLater(const models::RoomPrepareState &state) const
{
    return !m_startReached && state.roomEntity &&
           isPlannedForLater(*state.roomEntity, m_services.user.id, wallClockNow());
}

void PrepareRoomScreen::resizeEvent(QResizeEvent *event)
{
    m_sides->setDirection(width() >= kSideBySideWidth ? QBoxLayout::LeftToRight
                                                      : QBoxLayout::TopToBottom);
    QWidget::resizeEvent(event);
}

} // namespace kelvara::room
