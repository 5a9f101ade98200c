/*
 * Builds the entries of device menus and the toggle button that carries such a menu. Each device
 * entry's value is tied to a position in a device list filled alongside the entries, so a pick is
 * turned back into a device by indexing that list. DeviceToggleButton keeps the list in m_entries,
 * rebuilds it together with the menu when the groups change, and hands the picked device to the
 * callback given at construction. Changing one without the other would make a value name the wrong
 * device.
 */
#include "features/meeting_screen/ui/bars/device_toggle_button.h"

#include "core/texts/texts_table.h"
#include "features/meeting_screen/domain/handset_texts.h"
#include "features/meeting_screen/domain/meeting_screen_texts.h"
#include "features/meeting_session/ui/device_menus.h"
#include "models/devices/audio_output_label.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/popup_menu.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

using platform::media::MediaDevice;

QString headerOf(const QObject *context, const QString &kind)
{
    if (kind == u"audioinput"_s)
        return textsOf<MeetingScreenTexts>(context).microphoneDevices;
    if (kind == u"audiooutput"_s)
        return textsOf<MeetingScreenTexts>(context).speakerDevices;
    if (kind == u"videoinput"_s)
        return textsOf<MeetingScreenTexts>(context).cameraDevices;
    return {};
}

ui::MenuHeaderEntry headerEntry(const QString &title)
{
    return {.makeView = [title] {
        // The label paints its whole rect: the heading's padding is its holder's.
        auto *heading = new QWidget;
        heading->setObjectName(u"deviceHeading"_s);
        auto *row = new QHBoxLayout(heading);
        row->setContentsMargins(16, 12, 16, 4);
        row->addWidget(new ui::KitLabel(
            title, [](const QWidget *w) { return ui::appTextStylesOf(w).medium16; },
            [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; }));
        return heading;
    }};
}

// The menu draws its own lines between entries: the groups are set apart by a gap.
ui::MenuHeaderEntry groupDivider()
{
    return {.makeView = [] {
        auto *gap = new QWidget;
        gap->setObjectName(u"deviceGroupDivider"_s);
        gap->setFixedHeight(16);
        return gap;
    }};
}

ui::MenuHeaderEntry noOutputEntry(const QString &text)
{
    return {.makeView = [text] {
        auto *holder = new QWidget;
        auto *row = new QHBoxLayout(holder);
        row->setContentsMargins(16, 12, 16, 12);
        auto *label = new ui::KitLabel(
            text, [](const QWidget *w) { return ui::appTextStylesOf(w).regular16; },
            [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; });
        label->setObjectName(u"noAudioOutput"_s);
        row->addWidget(label);
        return holder;
    }};
}

ui::MenuActionItem deviceItem(QString label, bool selected, int value)
{
    ui::MenuActionItem item{.value = value, .label = std::move(label)};
    if (selected)
        item.leadingAsset = u"assets/new_icons/size24/ic_checkmark.svg"_s;
    return item;
}

} // namespace

std::vector<ui::MenuEntry> audioOutputOptions(const QObject *context, const DeviceGroup &outputs,
                                              int firstValue, QList<MediaDevice> &devices)
{
    // The header comes first even with no outputs, and the placeholder after it adds nothing to
    // devices, so later values do not shift.
    std::vector<ui::MenuEntry> entries;
    entries.emplace_back(headerEntry(textsOf<MeetingScreenTexts>(context).speakerDevices));
    if (outputs.devices.isEmpty()) {
        entries.emplace_back(noOutputEntry(textsOf<MeetingScreenTexts>(context).noAudioOutput));
        return entries;
    }
    const auto &handset = textsOf<HandsetTexts>(context);
    const models::AudioOutputLabels routes{handset.speakerphone, handset.earpiece,
                                           handset.headphones};
    for (const MediaDevice &device : outputs.devices) {
        const bool selected = outputs.selected && device.deviceId == outputs.selected->deviceId;
        // A device with no label of its own is named by its id through the handset's route texts.
        QString label = device.label.isEmpty() ? models::audioOutputLabel(device.deviceId, routes)
                                               : device.label;
        // The value is taken before the device is appended, so it equals the device's coming index
        // plus firstValue: with firstValue 10 and two devices already in the list, the next entry
        // gets 12.
        entries.emplace_back(
            deviceItem(std::move(label), selected, firstValue + int(devices.size())));
        devices.append(device);
    }
    return entries;
}

std::vector<ui::MenuEntry> deviceMenuEntries(const QObject *context,
                                             const QList<DeviceGroup> &groups, int firstValue,
                                             QList<MediaDevice> &devices)
{
    std::vector<ui::MenuEntry> entries;
    // Numbering runs on across groups: with firstValue 0, two microphones take 0 and 1, and the
    // speakers after them start at 2.
    for (const DeviceGroup &group : groups) {
        const bool outputs = group.kind == platform::media::kAudioOutputKind;
        // Past this check a group that is not an output group has a selected device, which the
        // comparison below dereferences.
        if (!group.selected && !outputs)
            continue;
        // Testing entries rather than the group's index keeps a gap from leading the menu when the
        // first groups were skipped.
        if (!entries.empty())
            entries.emplace_back(groupDivider());
        if (outputs) {
            for (ui::MenuEntry &entry : audioOutputOptions(context, group, firstValue, devices))
                entries.push_back(std::move(entry));
            continue;
        }
        entries.emplace_back(headerEntry(headerOf(context, group.kind)));
        for (const MediaDevice &device : group.devices) {
            entries.emplace_back(deviceItem(device.label,
                                            device.deviceId == group.selected->deviceId,
                                            firstValue + int(devices.size())));
            devices.append(device);
        }
    }
    return entries;
}

DeviceToggleButton::DeviceToggleButton(const QString &name,
                                       std::function<void(const MediaDevice &)> chosen,
                                       QWidget *parent)
    : QWidget(parent)
    , m_chosen(std::move(chosen))
    , m_button(makeControlBarButton(name, this))
    , m_divider(new QWidget(this))
    , m_menu(makeDeviceMenu(
          name + u"Menu"_s,
          [this](const QVariant &index) {
              // Menu values are indexes into m_entries, because show() builds the entries with a
              // firstValue of 0.
              if (m_chosen && index.toInt() < m_entries.size())
                  m_chosen(m_entries.at(index.toInt()));
          },
          this))
{
    m_divider->setFixedSize(1, 32);
    m_divider->setAutoFillBackground(true);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_button);
    row->addWidget(m_divider);
    row->addWidget(m_menu);
}

void DeviceToggleButton::show(const ControlBarButtonLook &look, const QList<DeviceGroup> &groups,
                              bool compact)
{
    // The button, the compact state and the line's colour are updated on each call; only the menu
    // is skipped when the groups are unchanged.
    showControlBarButton(m_button, look);
    m_divider->setVisible(!compact);
    m_menu->setVisible(!compact);
    QPalette line = m_divider->palette();
    QColor divider = ui::appUiColorsOf(this).outlineNeutral;
    divider.setAlphaF(0.2F);
    line.setColor(QPalette::Window, divider);
    m_divider->setPalette(line);
    // m_groups starts without a value, so the first call builds the menu even for an empty list of
    // groups.
    if (m_groups == groups)
        return;
    m_groups = groups;
    // deviceMenuEntries appends and numbers from the list's size, so without the clear old devices
    // would pile up and the values would not start at 0.
    m_entries.clear();
    m_menu->setEntries(deviceMenuEntries(this, groups, 0, m_entries));
    // With no device in any group the menu is disabled, even if it would hold the heading and the
    // text for missing outputs.
    m_menu->setEnabled(std::ranges::any_of(
        groups, [](const DeviceGroup &group) { return !group.devices.isEmpty(); }));
}

} // namespace kelvara::room
