/*
 * Lays out the meeting's controls and keeps them in step with a BottomBarView. Taps go out through
 * the functions in m_actions; the look changes only when showView gets a view that differs from
 * the last. showView also stores the device lists, which the menus use to turn a chosen index into
 * a device. The hints depend on both view and language, so applyTexts runs after a change of
 * either.
 */
#include "features/room/ui/meeting_bottom_bar.h"

#include "core/texts/localization_scope.h"
#include "ui_kit/controls/hover_hint.h"
#include "ui_kit/controls/popup_menu.h"
#include "ui_kit/controls/priority_button.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

using platform::media::MediaDevice;

constexpr int kGap = 8;

// Keeps the order of the choices, since the menus refer to devices by their position.
QList<MediaDevice> devicesOf(const QList<DeviceChoice> &choices)
{
    QList<MediaDevice> devices;
    for (const DeviceChoice &choice : choices)
        devices.append(choice.device);
    return devices;
}

} // namespace

// The initialisers call addButton, which reads m_actions and fills m_hints, so both members have
// to be declared before the buttons. The menus get the addresses of the device lists, which are
// read only when a device is chosen.
MeetingBottomBar::MeetingBottomBar(Actions actions, QWidget *leave, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_saveTraffic(addButton(u"saveTraffic"_s, u"assets/new_icons/size24/ic_flash.svg"_s,
                              m_actions.toggleSaveTraffic))
    , m_camera(addButton(u"camera"_s, {}, m_actions.toggleCamera))
    , m_cameraMenu(addMenu(u"cameraMenu"_s, &m_cameras))
    , m_microphone(addButton(u"microphone"_s, {}, m_actions.toggleMicrophone))
    , m_microphoneMenu(addMenu(u"microphoneMenu"_s, &m_microphones))
    , m_speakerMenu(addMenu(u"speakerMenu"_s, &m_speakers))
    , m_reactions(addButton(u"reactions"_s, u"assets/new_icons/size20/ic_face_circle_smile.svg"_s,
                            m_actions.toggleReactions))
    , m_hand(
          addButton(u"raiseHand"_s, u"assets/new_icons/size20/ic_hand.svg"_s, m_actions.toggleHand))
    , m_leave(leave)
    , m_participants(addButton(u"participantsButton"_s,
                               u"assets/new_icons/size24/ic_person_head_crop_doubled.svg"_s,
                               m_actions.toggleParticipants))
    , m_shareScreen(addButton(u"shareScreen"_s, u"assets/new_icons/size24/ic_display.svg"_s, {}))
{
    setObjectName(u"bottomBar"_s);
    // The bar becomes the parent of the button handed in and deletes it with itself. It must not
    // be null.
    m_leave->setParent(this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(0);
    row->addWidget(m_saveTraffic);
    // This stretch and the one after the leave button share the free width, holding the middle
    // group between the two outer buttons.
    row->addStretch();
    row->addWidget(m_camera);
    row->addWidget(m_cameraMenu);
    row->addSpacing(kGap);
    row->addWidget(m_microphone);
    row->addWidget(m_microphoneMenu);
    row->addSpacing(kGap);
    row->addWidget(m_speakerMenu);
    row->addSpacing(kGap);
    row->addWidget(m_reactions);
    row->addSpacing(kGap);
    row->addWidget(m_hand);
    row->addSpacing(kGap);
    row->addWidget(m_shareScreen);
    row->addSpacing(2 * kGap);
    row->addWidget(m_leave);
    row->addStretch();
    row->addWidget(m_participants);
    onLanguageChange(this, [this] { applyTexts(); });
    // m_view is still empty here, and an empty optional equals no view, so even a default view is
    // applied in full and gives the camera and microphone their first icons.
    showView({});
}

// The name is both the object name and the key of the hint. It has to be unique, because emplace
// keeps the first entry for a key. The camera and microphone pass no asset, as their icon depends
// on the view.
ui::PriorityButton *MeetingBottomBar::addButton(const QString &name, const QString &asset,
                                                std::function<void()> tap)
{
    auto *button = ui::PriorityButton::iconOnly(asset, ui::PriorityButtonSize::large,
                                                ui::PriorityButtonStyle::primaryInvert, this);
    button->setObjectName(name);
    button->setOnTap(std::move(tap));
    m_hints.emplace(name, ui::HintTooltip::attach(button, {}));
    return button;
}

ui::PopupMenuPanel *MeetingBottomBar::addMenu(const QString &name, QList<MediaDevice> *devices)
{
    // The speaker menu gets an icon of its own; the other two sit beside a camera or microphone
    // button.
    const bool speaker = name == u"speakerMenu"_s;
    return makeDeviceMenu(
        name,
        [this, devices](const QVariant &index) {
            // The list may have shrunk since the menu was filled: index 2 with two devices left is
            // ignored. The action is checked too, since calling an empty std::function throws.
            if (m_actions.chooseDevice && index.toInt() < devices->size())
                m_actions.chooseDevice(devices->at(index.toInt()));
        },
        this, speaker ? std::optional(u"assets/new_icons/size24/ic_speaker.svg"_s) : std::nullopt);
}

void MeetingBottomBar::addControl(QWidget *control)
{
    control->setParent(this);
    // The cast relies on the constructor having installed a QHBoxLayout.
    auto *row = static_cast<QHBoxLayout *>(layout());
    row->insertWidget(row->indexOf(m_participants), control);
    // The position is looked up again because the insertion above moved the participants button by
    // one. The gap lands between the new control and that button, and controls added later follow
    // earlier ones.
    row->insertSpacing(row->indexOf(m_participants), kGap);
}

void MeetingBottomBar::showView(const BottomBarView &view)
{
    // Speaker updates come often and leave the bar as it is.
    if (m_view == view)
        return;
    // Stored before applyTexts runs at the end, as that reads m_view and not the argument.
    m_view = view;
    m_camera->setIconAsset(view.cameraOn ? u"assets/new_icons/size20/ic_video.svg"_s
                                         : u"assets/new_icons/size20/ic_video_slash.svg"_s);
    m_camera->setActive(view.cameraOn);
    // Without a tap a button is drawn disabled.
    m_camera->setOnTap(view.canShareVideo ? m_actions.toggleCamera : std::function<void()>());
    m_microphone->setIconAsset(view.microphoneOn ? u"assets/new_icons/size20/ic_mic.svg"_s
                                                 : u"assets/new_icons/size20/ic_mic_slash.svg"_s);
    m_microphone->setActive(view.microphoneOn);
    m_microphone->setOnTap(view.canShareAudio ? m_actions.toggleMicrophone
                                              : std::function<void()>());
    // Replaced together with the menu entries below from the same view, so an index from a menu
    // matches its list.
    m_cameras = devicesOf(view.cameras);
    m_microphones = devicesOf(view.microphones);
    m_speakers = devicesOf(view.speakers);
    showDeviceChoices(m_cameraMenu, view.cameras);
    showDeviceChoices(m_microphoneMenu, view.microphones);
    showDeviceChoices(m_speakerMenu, view.speakers);
    m_reactions->setActive(view.reactionsOpen);
    m_hand->setActive(view.handRaised);
    m_hand->setBusyState(view.handBusy);
    m_saveTraffic->setActive(view.saveTraffic);
    m_saveTraffic->setProperty("checked", view.saveTraffic);
    m_participants->setActive(view.participantsOpen);
    applyTexts();
}

void MeetingBottomBar::setShareScreen(std::function<void()> open)
{
    // The button starts without a tap and so disabled; passing an empty function here disables it
    // again.
    m_shareScreen->setOnTap(std::move(open));
}

void MeetingBottomBar::applyTexts()
{
    auto hint = [this](const char *name, const QString &russian, const QString &english) {
        // at throws for an unknown key, so each name used below must match one given to addButton.
        m_hints.at(QString::fromLatin1(name))->setMessage(localized(this, russian, english));
    };
    // A language change may come before the first view; showView calls this again once there is
    // one.
    if (!m_view)
        return;
    const BottomBarView &v = *m_view;
    hint("saveTraffic", u"Экономия трафика"_s, u"Traffic saving"_s);
    // The hint names what a click will do, not the present state: with the camera on it offers to
    // disable it.
    v.cameraOn ? hint("camera", u"Выключить камеру"_s, u"Disable camera"_s)
               : hint("camera", u"Включить камеру"_s, u"Enable camera"_s);
    v.microphoneOn ? hint("microphone", u"Выключить микрофон"_s, u"Disable microphone"_s)
                   : hint("microphone", u"Включить микрофон"_s, u"Enable microphone"_s);
    hint("reactions", u"Реакции"_s, u"Reactions"_s);
    v.handRaised ? hint("raiseHand", u"Опустить руку"_s, u"Lower hand"_s)
                 : hint("raiseHand", u"Поднять руку"_s, u"Raise hand"_s);
    hint("participantsButton", u"Участники встречи"_s, u"Meeting participants"_s);
    hint("shareScreen", u"Демонстрация экрана"_s, u"Screen sharing"_s);
}

void MeetingBottomBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The colour is looked up at each paint, so a repaint is enough to pick up a changed theme.
    painter.fillRect(rect(), ui::appUiColorsOf(this).backgroundRaised);
}

} // namespace kelvara::room
