/*
 * Lays out the camera and microphone buttons with their menus and refreshes them through show().
 * Each call stores the devices in menu order, then apply() updates the button and fills the menu.
 * A menu reports only an index, which is looked up in the stored list before the device goes to
 * the choose action.
 */
#include "features/meeting_session/ui/device_toggle_row.h"

#include "core/texts/texts_table.h"
#include "features/meeting_session/domain/meeting_session_texts.h"
#include "features/meeting_session/ui/device_menus.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/lists/popup_menu.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
DeviceToggleRow::DeviceToggleRow(Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_camera(new ui::PriorityButton({}, ui::PriorityButtonSize::medium,
                                      ui::PriorityButtonStyle::secondary, this))
    , m_microphone(new ui::PriorityButton({}, ui::PriorityButtonSize::medium,
                                          ui::PriorityButtonStyle::secondary, this))
    , m_cameraMenu(makeDeviceMenu(
          u"cameraMenu"_s,
          [this](const QVariant &index) {
              // The index is checked against the list as it is at the time of the choice: with two
              // devices, index 2 is ignored. Without a choose action nothing happens.
              if (m_actions.choose && index.toInt() < m_cameraDevices.size())
                  m_actions.choose(m_cameraDevices.at(index.toInt()));
          },
          this))
    , m_microphoneMenu(makeDeviceMenu(
          u"microphoneMenu"_s,
          [this](const QVariant &index) {
              // Looks in the microphone list, since the same index means another device in the
              // camera's menu.
              if (m_actions.choose && index.toInt() < m_microphoneDevices.size())
                  m_actions.choose(m_microphoneDevices.at(index.toInt()));
          },
          this))
{
    m_camera->setObjectName(u"cameraToggle"_s);
    m_microphone->setObjectName(u"microphoneToggle"_s);
    localizeText(m_camera, &ui::PriorityButton::setLabel, &MeetingSessionTexts::camera);
    localizeText(m_microphone, &ui::PriorityButton::setLabel, &MeetingSessionTexts::microphone);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Together with the stretch at the end, this keeps the controls centred in a wider row.
    row->addStretch();
    row->addWidget(m_camera);
    row->addWidget(m_cameraMenu);
    row->addSpacing(12);
    row->addWidget(m_microphone);
    row->addWidget(m_microphoneMenu);
    row->addStretch();
}

// Hides QWidget::show() for calls through this type, so making the row visible takes
// setVisible(true) or a qualified call.
void DeviceToggleRow::show(const DeviceToggle &camera, const DeviceToggle &microphone)
{
    // Rebuilt from the same choices that fill the menu below, so entry i and device i stay the
    // same device.
    m_cameraDevices.clear();
    for (const DeviceChoice &choice : camera.menu)
        m_cameraDevices.append(choice.device);
    m_microphoneDevices.clear();
    for (const DeviceChoice &choice : microphone.menu)
        m_microphoneDevices.append(choice.device);
    apply(m_camera, m_cameraMenu, camera, m_actions.toggleCamera,
          u"assets/new_icons/size20/ic_video.svg"_s,
          u"assets/new_icons/size20/ic_video_slash.svg"_s);
    apply(m_microphone, m_microphoneMenu, microphone, m_actions.toggleMicrophone,
          u"assets/new_icons/size20/ic_mic.svg"_s, u"assets/new_icons/size20/ic_mic_slash.svg"_s);
}

// Shared by both devices, which differ only in the arguments. The on state picks the icon and the
// active look, while the enabled flag decides separately whether a tap does anything: a device can
// be on and still not be switchable.
void DeviceToggleRow::apply(ui::PriorityButton *button, ui::PopupMenuPanel *menu,
                            const DeviceToggle &toggle, const std::function<void()> &press,
                            const QString &iconOn, const QString &iconOff)
{
    button->setIconAsset(toggle.on ? iconOn : iconOff);
    button->setActive(toggle.on);
    // Without a tap the button is drawn disabled.
    button->setOnTap(toggle.enabled ? press : std::function<void()>());
    // Filled whatever the enabled flag says, so a device can still be chosen while its toggle is
    // off limits.
    showDeviceChoices(menu, toggle.menu);
}

} // namespace kelvara::room
