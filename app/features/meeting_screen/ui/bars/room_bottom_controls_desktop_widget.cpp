/*
 * Builds the desktop bottom bar and keeps it in step with the meeting, the devices, the settings,
 * the feature flags and the unread chat text. Each watch ends in render, which sets the side
 * buttons and then calls renderCentre for the part whose contents depend on the width.
 * renderCentre derives two lists from one set of inputs: the items that fit, laid out by
 * placeCentre, and the overflow, listed by fillMoreOptions. A choice in that menu comes back
 * through chooseMoreOption as a number. m_items, m_gap and m_moreKey remember the last result, so
 * an unchanged row or menu is left alone.
 */
#include "features/meeting_screen/ui/bars/room_bottom_controls_desktop_widget.h"

#include "base/state/detach.h"
#include "core/texts/texts_table.h"
#include "features/meeting_screen/domain/meeting_screen_texts.h"
#include "features/meeting_screen/ui/bars/control_bar_button.h"
#include "features/meeting_screen/ui/bars/device_toggle_button.h"
#include "features/meeting_screen/ui/bars/mic_space_key.h"
#include "features/meeting_screen/ui/bars/recording_button.h"
#include "features/meeting_screen/ui/bars/share_broadcast_menu.h"
#include "features/meeting_screen/ui/panels/chat_new_messages_badge.h"
#include "features/meeting_screen/ui/reactions/reactions_menu_button.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/ui/copy_room_link.h"
#include "features/meeting_session/ui/in_meeting_notice_stack.h"
#include "features/meeting_session/ui/in_meeting_notices.h"
#include "features/meeting_session/ui/screen_share_dialog.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/buttons/small_controls.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/popup_menu.h"
#include "ui_kit/overlay/anchored_popup.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

namespace event = models::meeting_room_event;
using platform::media::MediaDevice;
using platform::media::TrackSource;

const QString kIcons = u"assets/new_icons/"_s;
// The values of "More options" past its own entries.
constexpr int kMoreItemValues = 100;
// The menu's values form three ranges: below 100 a MeetingMenuAction, from 100 an index into
// m_moreActions, from 200 an index into m_moreDevices. So 102 is the third overflow action and 200
// the first device. The ranges must not overlap, which leaves room for 100 overflow actions.
constexpr int kMoreDeviceValues = 200;

// Decides what the invite button does. Without a local participant the answer is no, so the button
// copies the link until one is there.
bool isPrivateRoomOwner(const models::RoomNewState &state)
{
    const auto local = currentLocalParticipant(state);
    const models::RoomMeta &meta = currentRoomMeta(state);
    return local && meta.roomPrivacy == models::RoomPrivacy::zqAuthInvites &&
           meta.ownerId == local->identity;
}

// This group and the next two have one form: the device kind, the selected device and the devices
// to choose from. They feed the menus of the device buttons and, in a narrow bar, More options.
DeviceGroup videoGroup(const models::HardwareBlocState &devices)
{
    return {platform::media::kVideoInputKind, devices.selectedVideoInput, devices.videoInputs};
}

DeviceGroup audioInputGroup(const models::HardwareBlocState &devices)
{
    return {platform::media::kAudioInputKind, devices.selectedAudioInput, devices.audioInputs};
}

DeviceGroup audioOutputGroup(const models::HardwareBlocState &devices)
{
    return {platform::media::kAudioOutputKind, devices.selectedAudioOutput, devices.audioOutputs};
}

// Makes an empty centred label; the caller sets the text. The return type is QWidget, but the
// object is a KitLabel, which openPlaceholder relies on when it casts back.
QWidget *labelled(const QString &name, QWidget *parent)
{
    auto *label = new ui::KitLabel(
        {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium14; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// The participants and chat buttons start without a parent because each is handed to a badge, and
// the badge is the centre's child. The row therefore places the badges, while looks and taps are
// set on the buttons; widgetOf and buttonOf keep the two apart.
RoomBottomControlsDesktopWidget::RoomBottomControlsDesktopWidget(Services services, QWidget *parent)
    : QWidget(parent)
    , m_services(std::move(services))
    , m_invite(makeControlBarButton(u"invite"_s, this))
    , m_camera(new DeviceToggleButton(
          u"camera"_s, [this](const MediaDevice &device) { selectMediaDevice(device); }, this))
    , m_microphone(new DeviceToggleButton(
          u"microphone"_s, [this](const MediaDevice &device) { selectMediaDevice(device); }, this))
    , m_centre(new QWidget(this))
    , m_centreRow(new QHBoxLayout(m_centre))
    , m_callModerator(makeControlBarButton(u"callModerator"_s, m_centre))
    , m_hand(makeControlBarButton(u"raiseHand"_s, m_centre))
    , m_reactions(new ReactionsMenuButton(
          [this](models::ReactionType type) {
              // The name is read when the reaction is sent, not when the bar is built, so it is
              // the current one.
              const QString name = localParticipantMetaOf(m_services.meeting->state()).displayName;
              m_services.meeting->add(event::SendReaction{models::newRoomReactionEntity(
                  {name, type, QRandomGenerator::global()->generateDouble()})});
          },
          m_centre))
    , m_separator(new QWidget(m_centre))
    , m_share(makeControlBarButton(u"shareScreen"_s, m_centre))
    , m_participants(makeControlBarButton(u"participantsButton"_s, nullptr))
    , m_waitingBadge(new ui::LabelBadge(m_participants, u"!"_s, false, m_centre))
    , m_chat(makeControlBarButton(u"chatButton"_s, nullptr))
    , m_chatBadge(new ChatNewMessagesBadge(m_chat, m_centre))
    , m_broadcastStatus(new ShareBroadcastMenu(*m_services.meeting, m_services.mainUrl, m_centre))
    , m_startRecording(makeControlBarButton(u"startRecording"_s, m_centre))
    , m_manage(makeControlBarButton(u"meetingManage"_s, m_centre))
    , m_moreOptions(
          makeMoreOptionsMenu([this](const QVariant &value) { chooseMoreOption(value); }, m_centre))
{
    setObjectName(u"bottomBar"_s);
    setFixedHeight(kHeight);
    setFocusPolicy(Qt::StrongFocus);
    m_waitingBadge->setObjectName(u"waitingBadge"_s);
    m_separator->setFixedSize(kSeparatorWidth, 36);
    m_separator->setAutoFillBackground(true);
    m_broadcastStatus->setFixedSize(kBroadcastStatusWidth, 52);
    // The centre takes what the sides leave and fits its items into it, never the other way.
    m_centre->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_centre->setMinimumWidth(0);
    // The centre can change width while the bar does not, for instance when the invite button is
    // hidden. resizeEvent would miss that, so the centre's own resizes are watched as well.
    m_centre->installEventFilter(this);
    m_centreRow->setContentsMargins(0, 0, 0, 0);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kSidePadding, 0, kSidePadding, 0);
    row->addWidget(m_invite);
    row->addWidget(m_camera);
    row->addWidget(m_microphone);
    row->addWidget(m_centre, 1);
    if (m_services.leave)
        row->addWidget(m_services.leave);

    // Both callbacks look at the state when they are called, so a change of the setting, the
    // rights or the selected input counts at once. The second sends the same event as a tap on the
    // microphone button.
    new MicSpaceKey(
        this,
        [this] {
            return m_services.settings->state().micSpaceKeyEnabled &&
                   canShareAudio(localParticipantMetaOf(m_services.meeting->state()));
        },
        [this] {
            const auto input = m_devices ? m_devices->selectedAudioInput : std::nullopt;
            m_services.meeting->add(event::SelectAudioInput{input.value_or(MediaDevice{})});
        });

    m_services.hardware->watch(this, [this](const models::HardwareBlocState &devices) {
        m_devices = devices;
        render();
    });
    m_services.settings->watch(this, [this](const core::AppConfigState &) { render(); });
    // The flags and the unread text are optional services. Without the first, flag() answers yes
    // for each key; without the second, the chat badge is given an empty text.
    if (m_services.featureFlags)
        m_services.featureFlags->watch(this, [this](const models::FeatureFlagMap &) { render(); });
    if (m_services.chatUnreadText)
        m_services.chatUnreadText->watch(this, [this](const QString &) { render(); });
    // The local camera, microphone and share are read from the room: a change of them shows
    // with the next state.
    m_services.meeting->watch(
        this,
        [](const models::RoomNewState &state) {
            // The tuple holds what the bar draws from the state. The waiting list is reduced to
            // whether it is empty, since the badge shows no number. The last three values are
            // false while there is no local participant. Something new that render reads from the
            // state belongs here too.
            const auto local = currentLocalParticipant(state);
            return std::tuple{state.rooms,
                              state.requests,
                              state.view.openDrawer,
                              state.lists.waitingParticipantsListTile.isEmpty(),
                              state.lists.hasTracks,
                              local && isCameraOn(*local),
                              local && local->isSourceEnabled(TrackSource::Microphone),
                              local && isScreenShareOn(*local)};
        },
        [this](const auto &) { render(); });
    onLanguageChange(this, [this] { render(); });
}

void RoomBottomControlsDesktopWidget::setShareScreen(std::function<void()> openPicker)
{
    // The picker decides whether the share button can be tapped at all while nothing is shared, so
    // the bar is rendered again.
    m_openSharePicker = std::move(openPicker);
    render();
}

void RoomBottomControlsDesktopWidget::addControl(QWidget *control)
{
    // Read before setParent, which hides the widget whatever its state was. A widget that was
    // never shown also reports isHidden, so the explicit attribute is needed to tell it from one
    // its owner hid on purpose: the first becomes visible, the second stays hidden.
    const bool hidden =
        control->testAttribute(Qt::WA_WState_ExplicitShowHide) && control->isHidden();
    control->setParent(m_centre);
    control->setVisible(!hidden);
    m_added.append(control);
    render();
}

bool RoomBottomControlsDesktopWidget::flag(const QString &key) const
{
    // Without a flag service each feature counts as enabled.
    return !m_services.featureFlags ||
           models::featureFlagEnabled(m_services.featureFlags->state(), key);
}

// Only observes: the event goes on to the base class and is not consumed. The queued call reads
// the state and the width when it runs, so after several resizes it works with the latest values.
// Having this as its context, it is dropped if the bar is destroyed first.
bool RoomBottomControlsDesktopWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Later, not inside the layout pass that resized the centre: placing the row from within
    // it would be undone by the pass's own end.
    if (watched == m_centre && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(
            this, [this] { renderCentre(m_services.meeting->state()); }, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void RoomBottomControlsDesktopWidget::resizeEvent(QResizeEvent *event)
{
    // The gap and the compact form depend on the bar's width, so the side buttons need a new pass
    // too, not the centre alone.
    QWidget::resizeEvent(event);
    render();
}

// Sets the whole bar from the current state and can be called at any time, as it takes nothing
// from its caller. Invite, camera and microphone are done here because they stand outside the
// centre; renderCentre does the rest. An empty onTap stands for an action that is not available,
// such as a camera the participant may not share.
void RoomBottomControlsDesktopWidget::render()
{
    const models::RoomNewState &state = m_services.meeting->state();
    const core::AppConfigState &settings = m_services.settings->state();
    const models::ParticipantMeta &meta = localParticipantMetaOf(state);
    const models::RoomMeta &room = currentRoomMeta(state);
    const auto local = currentLocalParticipant(state);
    const MeetingScreenTexts &texts = textsOf<MeetingScreenTexts>(this);
    const int gap = width() >= kWideFrom ? 12 : 8;
    const bool compact = width() < kWideFrom;
    static_cast<QHBoxLayout *>(layout())->setSpacing(gap);

    m_invite->setVisible(!room.broadcastEnabled);
    // The owner of a private room gets the drawer for unique links, all others the shared room
    // link; the label and the action change together.
    const bool owner = isPrivateRoomOwner(state);
    showControlBarButton(
        m_invite,
        {.iconAsset = kIcons + u"size20/ic_link.svg"_s,
         .label = owner ? texts.inviteByUniqueLinks : texts.copyLink,
         .onTap = owner ? std::function<void()>([this] {
             m_services.meeting->add(event::OpenDrawer{models::OpenDrawer::uniqueInvites, 1});
         })
                        : std::function<void()>([this] { copyParticipantLink(); })});

    const bool cameraOn = local && isCameraOn(*local);
    // The tap handler keeps a copy of the quality from this pass. The settings watch renders again
    // after a change, so later taps carry the new value.
    const auto quality = settings.videoOutputQuality;
    m_camera->show({.iconAsset = kIcons + (cameraOn ? u"size20/ic_video.svg"_s
                                                    : u"size20/ic_video_slash.svg"_s),
                    .label = cameraOn ? texts.disableCamera : texts.enableCamera,
                    .onTap = canShareVideo(meta) ? std::function<void()>([this, quality] {
                        m_services.meeting->add(event::ToggleCamera{quality});
                    })
                                                 : std::function<void()>(),
                    .active = cameraOn},
                   m_devices ? QList<DeviceGroup>{videoGroup(*m_devices)} : QList<DeviceGroup>{},
                   compact);
    // Unlike the camera button, this one offers two groups, the inputs and the outputs. The tap
    // reads the selected input at that moment; with no devices or no selection it sends a default
    // MediaDevice.
    const bool microphoneOn = local && local->isSourceEnabled(TrackSource::Microphone);
    m_microphone->show(
        {.iconAsset =
             kIcons + (microphoneOn ? u"size20/ic_mic.svg"_s : u"size20/ic_mic_slash.svg"_s),
         .label = microphoneOn ? texts.disableMicrophone : texts.enableMicrophone,
         .onTap = canShareAudio(meta) ? std::function<void()>([this] {
             const auto input = m_devices ? m_devices->selectedAudioInput : std::nullopt;
             m_services.meeting->add(event::SelectAudioInput{input.value_or(MediaDevice{})});
         })
                                      : std::function<void()>(),
         .active = microphoneOn},
        m_devices ? QList<DeviceGroup>{audioInputGroup(*m_devices), audioOutputGroup(*m_devices)}
                  : QList<DeviceGroup>{},
        compact);

    renderCentre(state);
}

// Updates the centre in an order that matters: the looks first, then the overflow menu built from
// them, then the recording button, and last placeCentre, which needs that button to exist. It also
// runs alone after a resize of the centre, so it works out the gap itself, by the same rule as
// render.
void RoomBottomControlsDesktopWidget::renderCentre(const models::RoomNewState &state)
{
    const models::ParticipantMeta &meta = localParticipantMetaOf(state);
    const models::RoomMeta &room = currentRoomMeta(state);
    const auto local = currentLocalParticipant(state);
    const MeetingScreenTexts &texts = textsOf<MeetingScreenTexts>(this);
    const int gap = width() >= kWideFrom ? 12 : 8;
    const bool moderator = isModerator(meta);

    int centre = m_centre->width();
    // Added controls are not among the items to choose from, so their room is taken off first.
    // With a centre of 600, a gap of 8 and two controls of 44, the items get 600 - 2 * (44 + 8) =
    // 496.
    for (const QWidget *added : std::as_const(m_added))
        centre -= added->sizeHint().width() + gap;
    const ControlBarInputs inputs{.centreWidth = centre,
                                  .gap = gap,
                                  .moderator = moderator,
                                  .webinar = room.roomType == models::RoomType::webinar,
                                  .allOnScreen = room.roomType == models::RoomType::allOnScreen,
                                  .broadcastEnabled = room.broadcastEnabled,
                                  .recording = room.recording,
                                  .recordStartKnown = room.recordStartTS.has_value(),
                                  .inSubRoom = bool(state.rooms.subRoom),
                                  .subRoomsStarted = mainRoomMetaOrDefault(state).isSubRoomsStarted,
                                  .sharingFlag = flag(u"sharing"_s),
                                  .chatFlag = flag(u"chat"_s),
                                  .recordingFlag = flag(u"recording"_s)};
    // overflowItems is later given the same inputs, so the row and the menu are worked out from
    // the same width, rights and flags.
    const QList<ControlBarItem> items = controlBarItems(inputs);
    std::map<ControlBarItem, ControlBarButtonLook> looks;

    looks[ControlBarItem::callModerator] =
        ControlBarButtonLook{.iconAsset = kIcons + u"size24/ic_megaphone.svg"_s,
                             .label = texts.callModerator,
                             .onTap = [this] { m_services.meeting->add(event::CallModerator{}); },
                             .active = meta.isModeratorCalled,
                             .busy = isLoading(state.requests.callModerator)};
    const bool raised = meta.handRaisedTS.has_value();
    looks[ControlBarItem::handRise] =
        ControlBarButtonLook{.iconAsset = kIcons + u"size20/ic_hand.svg"_s,
                             .label = raised ? texts.lowerHand : texts.raiseHand,
                             .onTap = [this] { m_services.meeting->add(event::ToggleRaiseHand{}); },
                             .active = raised,
                             .busy = isLoading(state.requests.handRaise)};
    const bool sharing = local && isScreenShareOn(*local);
    // Stopping needs no picker, so a running share can be tapped even when none is set; starting
    // needs one. Both also need the right to share.
    looks[ControlBarItem::screenShare] = ControlBarButtonLook{
        .iconAsset = kIcons + u"size20/ic_display.svg"_s,
        .label = sharing ? texts.stopScreenShare : texts.screenShare,
        .onTap = canShareScreen(meta) && (sharing || m_openSharePicker)
                     ? std::function<void()>([this] { toggleScreenShareFromBar(); })
                     : std::function<void()>(),
        .active = sharing};
    // The returned handler holds its own copy of which and so stays valid after this helper has
    // gone out of scope.
    const auto drawer = [this](models::OpenDrawer which) {
        return [this, which] { m_services.meeting->add(event::OpenDrawer{which, 0}); };
    };
    looks[ControlBarItem::participants] =
        ControlBarButtonLook{.iconAsset = kIcons + u"size24/ic_person_head_crop_doubled.svg"_s,
                             .label = texts.meetingParticipants,
                             .onTap = drawer(models::OpenDrawer::participants),
                             .active = state.view.openDrawer == models::OpenDrawer::participants};
    // Only a moderator sees the mark, and only while someone waits.
    m_waitingBadge->setBadgeVisible(moderator &&
                                    !state.lists.waitingParticipantsListTile.isEmpty());
    looks[ControlBarItem::chat] =
        ControlBarButtonLook{.iconAsset = kIcons + u"size24/ic_bubble_left_and_right.svg"_s,
                             .label = texts.meetingChat,
                             .onTap = drawer(models::OpenDrawer::roomChat),
                             .active = state.view.openDrawer == models::OpenDrawer::roomChat};
    m_chatBadge->showUnread(m_services.chatUnreadText ? m_services.chatUnreadText->state()
                                                      : QString(),
                            state.view.openDrawer == models::OpenDrawer::roomChat);
    // Recording can start only once there are tracks; until then the button has no action and its
    // label says what it waits for. This button and the next have no entry in looks, so they must
    // never be among the overflow items, which are looked up there.
    showControlBarButton(
        m_startRecording,
        {.iconAsset = kIcons + u"size24/ic_web_camera.svg"_s,
         .label = state.lists.hasTracks ? texts.startRecording : texts.recordingWaitsForMedia,
         .onTap = state.lists.hasTracks ? std::function<void()>([this] {
             m_services.meeting->add(event::StartRecording{});
         })
                                        : std::function<void()>(),
         .busy = isLoading(state.requests.recording)});
    showControlBarButton(m_manage,
                         {.iconAsset = kIcons + u"size20/ic_slider_horizontal_2.svg"_s,
                          .label = texts.meetingManage,
                          .onTap = drawer(models::OpenDrawer::meetingManage),
                          .active = state.view.openDrawer == models::OpenDrawer::meetingManage});

    looks[ControlBarItem::reactions] = {.iconAsset = kIcons + u"size20/ic_face_circle_smile.svg"_s,
                                        .label = texts.reactions,
                                        .onTap = [this] { m_reactions->toggle(m_moreOptions); }};
    // Reactions has a look only for the menu: its widget is no PriorityButton and buttonOf returns
    // null for it. Another item added to looks needs a case in buttonOf as well.
    for (const auto &[item, look] : looks)
        if (item != ControlBarItem::reactions)
            showControlBarButton(buttonOf(item), look);
    fillMoreOptions(overflowItems(inputs), looks);

    // A new recording, or a change of form, makes a new button that reads its start again.
    const bool recordingShown = items.contains(ControlBarItem::recordingIndicator);
    // Measured on the width left after the added controls, so adding one can turn the recording
    // button compact.
    const bool compactRecording = centre < kCompactRecordingBelow;
    // A start that was unknown and now has a value counts as different too. The button must be
    // gone before the next test, which creates one whenever none exists.
    if (m_recording && (!recordingShown || m_recording->start() != room.recordStartTS ||
                        m_recording->compact() != compactRecording))
        delete m_recording.data();
    if (recordingShown && !m_recording) {
        m_recording = new RecordingButton(
            room.recordStartTS, compactRecording,
            [this] { m_services.meeting->add(event::StopRecording{}); }, m_centre);
        m_items.clear(); // the same items, but a new widget to lay out
    }

    // The separator is a plain widget that fills itself with its palette's Window colour, so the
    // theme's colour is copied into the palette on each pass.
    QPalette line = m_separator->palette();
    line.setColor(QPalette::Window, ui::appUiColorsOf(this).outlineNeutral);
    m_separator->setPalette(line);
    placeCentre(items, gap);
}

// Gives the widget that stands in the row for an item. For participants and chat that is the
// badge; placing the bare button would lose its mark. The recording button can be null while
// nothing is recorded, and placeCentre skips a null.
QWidget *RoomBottomControlsDesktopWidget::widgetOf(ControlBarItem item) const
{
    switch (item) {
    case ControlBarItem::callModerator:
        return m_callModerator;
    case ControlBarItem::handRise:
        return m_hand;
    case ControlBarItem::reactions:
        return m_reactions;
    case ControlBarItem::separator:
        return m_separator;
    case ControlBarItem::screenShare:
        return m_share;
    case ControlBarItem::participants:
        return m_waitingBadge;
    case ControlBarItem::chat:
        return m_chatBadge;
    case ControlBarItem::broadcastStatus:
        return m_broadcastStatus;
    case ControlBarItem::startRecording:
        return m_startRecording;
    case ControlBarItem::recordingIndicator:
        return m_recording;
    case ControlBarItem::meetingManage:
        return m_manage;
    case ControlBarItem::moreOptions:
        return m_moreOptions;
    }
    return nullptr;
}

// Rebuilds the row from nothing when the items or the gap have changed: it empties the layout,
// hides the bar's own controls, then adds and shows those in the list. A stretch at either end
// keeps the group centred. The looks of the buttons are not touched here, so a new label or icon
// alone does not rebuild the row.
void RoomBottomControlsDesktopWidget::placeCentre(const QList<ControlBarItem> &items, int gap)
{
    // The count lets the first call through, when the row is still empty. Later the two stretches
    // keep it above zero even with no items to show.
    if (items == m_items && gap == m_gap && m_centreRow->count() > 0)
        return;
    m_items = items;
    m_gap = gap;
    // Only the layout items are deleted; the widgets belong to the centre and stay. The hiding
    // that follows takes direct children alone, because a button inside a badge would not be shown
    // again: below, show() is called on the badge.
    while (QLayoutItem *taken = m_centreRow->takeAt(0))
        delete taken;
    // Other features' controls are shown or hidden by their owners.
    for (QWidget *child : m_centre->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!m_added.contains(child))
            child->hide();
    m_centreRow->setSpacing(gap);
    m_centreRow->addStretch();
    // Other features' controls come after the optional items, before the fixed ones.
    const auto isFixed = [](ControlBarItem item) {
        // Relies on the order of the enum: broadcastStatus and each value after it count as fixed.
        // A new item's place in the enum therefore decides on which side of the added controls it
        // falls.
        return item >= ControlBarItem::broadcastStatus;
    };
    // Splits the list at the first fixed item. If that is at index 3 of 5, the row holds the first
    // three items, the added controls, then the last two. With no fixed item the iterator is the
    // end, and the added controls come last.
    const auto firstFixed = std::ranges::find_if(items, isFixed);
    QList<QWidget *> shown;
    for (auto it = items.begin(); it != firstFixed; ++it)
        shown.append(widgetOf(*it));
    shown += m_added;
    for (auto it = firstFixed; it != items.end(); ++it)
        shown.append(widgetOf(*it));
    for (QWidget *widget : shown) {
        if (!widget)
            continue;
        m_centreRow->addWidget(widget, 0, Qt::AlignVCenter);
        // An added control keeps the visibility its owner gave it; a hidden one stays in the
        // layout and takes no room.
        if (!m_added.contains(widget))
            widget->show();
    }
    m_centreRow->addStretch();
    // Placed now: a control shown where it stood in another row would poke out of the bar until
    // the next layout pass.
    m_centreRow->activate();
}

// Gives the button that takes an item's look, which for participants and chat is the one inside
// the badge. Null for the items whose look is not set through looks, and for reactions.
ui::PriorityButton *RoomBottomControlsDesktopWidget::buttonOf(ControlBarItem item) const
{
    switch (item) {
    case ControlBarItem::callModerator:
        return m_callModerator;
    case ControlBarItem::handRise:
        return m_hand;
    case ControlBarItem::screenShare:
        return m_share;
    case ControlBarItem::participants:
        return m_participants;
    case ControlBarItem::chat:
        return m_chat;
    default:
        return nullptr;
    }
}

// Writes the menu in three parts: the overflow items, the menu's own entries, then the devices.
// Each overflow item must have an entry in looks, since at() throws for a missing one.
// m_moreActions and m_moreDevices are refilled together with the entries, because the entries'
// values are indexes into them.
void RoomBottomControlsDesktopWidget::fillMoreOptions(
    const QList<ControlBarItem> &overflow,
    const std::map<ControlBarItem, ControlBarButtonLook> &looks)
{
    QList<DeviceGroup> groups;
    // The devices are listed here only below the width at which render makes the device buttons
    // compact.
    if (width() < kWideFrom && m_devices)
        groups = {videoGroup(*m_devices), audioInputGroup(*m_devices),
                  audioOutputGroup(*m_devices)};
    // Rebuilt only when what it lists changes: an open menu keeps its rows otherwise.
    QStringList key{QString::number(quintptr(&textsOf<MeetingScreenTexts>(this)))};
    // The label and whether a tap exists are what can change a row. If sharing loses its action,
    // its part of the key goes from 1 to 0, and the rebuilt menu leaves it out. The table's
    // address at the front covers the menu's own entries, which leave no other trace in the key.
    for (const ControlBarItem item : overflow) {
        const ControlBarButtonLook &look = looks.at(item);
        key << look.label << QString::number(bool(look.onTap));
    }
    for (const DeviceGroup &group : groups) {
        // The selection is part of the key, so choosing another device renews the menu; a dash
        // stands for none.
        key << (group.selected ? group.selected->deviceId : u"-"_s);
        for (const MediaDevice &device : group.devices)
            key << device.deviceId + device.label;
    }
    if (key == m_moreKey)
        return;
    // The lists are cleared only after the comparison. Cleared earlier, they would leave the kept
    // entries with values that point at nothing.
    m_moreKey = key;
    m_moreActions.clear();
    m_moreDevices.clear();

    std::vector<ui::MenuEntry> entries;
    for (const ControlBarItem item : overflow) {
        const ControlBarButtonLook &look = looks.at(item);
        // An item without an action gets no entry and no number. The value therefore comes from
        // the size of m_moreActions and not from the loop: if the first overflow item is skipped,
        // the second gets 100 and its action stands at index 0.
        if (!look.onTap)
            continue;
        const QString name =
            item == ControlBarItem::reactions ? u"reactions"_s : buttonOf(item)->objectName();
        entries.emplace_back(
            ui::MenuActionItem{.value = kMoreItemValues + int(m_moreActions.size()),
                               .label = look.label,
                               .leadingAsset = look.iconAsset,
                               .name = u"more:"_s + name});
        m_moreActions.append(look.onTap);
    }
    // The devices last: their lists are the longest, and a low window scrolls the menu's end.
    for (ui::MenuEntry &entry :
         moreOptionsEntries(this, *m_services.settings, m_services.toggleNotifications))
        entries.push_back(std::move(entry));
    // The devices' values start at 200, and m_moreDevices goes along as the list in which
    // chooseMoreOption finds the device for a value.
    for (ui::MenuEntry &entry : deviceMenuEntries(this, groups, kMoreDeviceValues, m_moreDevices))
        entries.push_back(std::move(entry));
    m_moreOptions->setEntries(std::move(entries));
}

// Tests the ranges from the top down, as 200 and above would pass the second test too. A value of
// 201 is the device at index 1, 100 the first overflow action. An index past the end of its list
// is ignored.
void RoomBottomControlsDesktopWidget::chooseMoreOption(const QVariant &value)
{
    const int at = value.toInt();
    if (at >= kMoreDeviceValues) {
        if (at - kMoreDeviceValues < m_moreDevices.size())
            selectMediaDevice(m_moreDevices.at(at - kMoreDeviceValues));
    } else if (at >= kMoreItemValues) {
        if (at - kMoreItemValues < m_moreActions.size())
            m_moreActions.at(at - kMoreItemValues)();
    } else {
        dispatchMeetingMenuAction(MeetingMenuAction(at));
    }
}

void RoomBottomControlsDesktopWidget::selectMediaDevice(const MediaDevice &device)
{
    // Without a hardware state there is nothing to select from, and the choice is dropped. The
    // call is qualified because this method's name hides the free function.
    if (m_devices)
        room::selectMediaDevice(*m_services.hardware, *m_devices, device);
}

void RoomBottomControlsDesktopWidget::toggleScreenShareFromBar()
{
    // The state is read again at the tap: the menu can hold a handler from an earlier pass, and
    // the share may have started or ended since.
    const models::RoomNewState &state = m_services.meeting->state();
    const auto local = currentLocalParticipant(state);
    if (local && isScreenShareOn(*local)) {
        // The share is stopped in the sub-room while the user is in one, otherwise in the main
        // room. The handle moves into the detached call, which this method does not wait for.
        auto room = state.rooms.subRoom ? state.rooms.subRoom.shared() : state.rooms.room.shared();
        detach(stopScreenShare(std::move(room), this), u"Control bar: screen share"_s);
        return;
    }
    if (m_openSharePicker)
        m_openSharePicker();
}

// Handles the menu's own entries. Settings and feedback use the opener they were given and fall
// back to the placeholder without one.
void RoomBottomControlsDesktopWidget::dispatchMeetingMenuAction(MeetingMenuAction action)
{
    switch (action) {
    case MeetingMenuAction::toSettings:
        if (m_services.openSettings)
            m_services.openSettings(m_moreOptions);
        else
            openPlaceholder(textsOf<MeetingScreenTexts>(this).settings);
        break;
    case MeetingMenuAction::leaveFeedback:
        if (m_services.openFeedback)
            m_services.openFeedback();
        else
            openPlaceholder(textsOf<MeetingScreenTexts>(this).leaveFeedback);
        break;
    case MeetingMenuAction::toOnlineSupport:
        m_services.meeting->add(event::OpenDrawer{models::OpenDrawer::supportChat, 0});
        break;
    case MeetingMenuAction::toggleAlerts:
        break; // the menu's switch changes the setting itself
    }
}

// The feedback view is not built yet (nor, without its opener, the settings): the title
// holds the place.
void RoomBottomControlsDesktopWidget::openPlaceholder(const QString &title)
{
    // The label starts without a parent and is handed to the popup. The cast holds because
    // labelled creates a KitLabel.
    auto *content = labelled(u"meetingMenuPopup"_s, nullptr);
    static_cast<ui::KitLabel *>(content)->setText(title);
    content->setFixedSize(480, 320);
    // The anchor is the middle of the More options button in the window's coordinates.
    const QPointF anchor = m_moreOptions->mapTo(window(), m_moreOptions->rect().center());
    ui::AnchoredPopup::show(this, content, anchor, 0, m_moreOptions, [](auto) {});
}

void RoomBottomControlsDesktopWidget::copyParticipantLink()
{
    copyRoomLink(this, m_services.mainUrl, mainRoomIdOf(m_services.meeting->state()));
}

void RoomBottomControlsDesktopWidget::paintEvent(QPaintEvent *)
{
    // The colour is looked up at each paint, so a repaint is enough to pick up a new theme.
    QPainter painter(this);
    painter.fillRect(rect(), ui::appUiColorsOf(this).backgroundRaised);
}

} // namespace kelvara::room
