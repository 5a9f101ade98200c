/*
 * Builds the device menus and turns a choice into hardware events. Devices become choices with a
 * selected flag, choices become menu entries whose value is their position, and the menu's
 * callback hands that position back. Whoever fills a menu therefore has to keep the devices in the
 * same order to find the chosen one.
 */
#include "features/meeting_session/ui/device_menus.h"

#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/lists/popup_menu.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {

namespace hardware = models::hardware_event;
using platform::media::MediaDevice;

QList<DeviceChoice> choicesOf(const QList<MediaDevice> &devices,
                              const std::optional<MediaDevice> &selected)
{
    QList<DeviceChoice> choices;
    // Without a selection no entry is marked. Equality decides, so equal devices in the list would
    // both be marked.
    for (const MediaDevice &device : devices)
        choices.append({device, selected && *selected == device});
    return choices;
}

ui::PopupMenuPanel *makeDeviceMenu(const QString &name,
                                   std::function<void(const QVariant &)> chosen, QWidget *parent,
                                   const std::optional<QString> &icon)
{
    auto tinted = [](const QString &asset, int size) {
        auto *shown = new ui::SvgIcon(asset, {}, size);
        // The tint is a function of the widget, so enabled and disabled icons get their colours
        // from the widget's own state and theme.
        shown->setTintFrom([](const QWidget *w) {
            return w->isEnabled() ? ui::appUiColorsOf(w).textPrimary
                                  : ui::appUiColorsOf(w).textDisabled;
        });
        return shown;
    };
    // The icon and the helper are captured by value, since the builder may run after this
    // function's reference parameters are gone.
    auto *menu = new ui::PopupMenuPanel(
        [icon, tinted](bool) -> QWidget * {
            auto *chevron = tinted(u"assets/new_icons/size24/ic_chevron_down.svg"_s, 20);
            chevron->setFixedSize(32, 40);
            if (!icon)
                return chevron;
            auto *anchor = new QWidget;
            auto *row = new QHBoxLayout(anchor);
            row->setContentsMargins(8, 0, 0, 0);
            row->setSpacing(0);
            auto *leading = tinted(*icon, 24);
            leading->setFixedSize(24, 24);
            row->addWidget(leading);
            row->addWidget(chevron);
            return anchor;
        },
        {}, std::move(chosen), {.menuWidth = 300, .preferAbove = true}, parent);
    menu->setObjectName(name);
    return menu;
}

void showDeviceChoices(ui::PopupMenuPanel *menu, const QList<DeviceChoice> &choices)
{
    std::vector<ui::MenuEntry> entries;
    for (qsizetype i = 0; i < choices.size(); ++i) {
        const DeviceChoice &choice = choices.at(i);
        ui::MenuActionItem item{.value = int(i), .label = choice.device.label};
        if (choice.selected)
            item.leadingAsset = u"assets/new_icons/size24/ic_checkmark.svg"_s;
        entries.emplace_back(std::move(item));
    }
    // Has to come before the move below, after which the content of entries can no longer be
    // relied on.
    menu->setEnabled(!entries.empty());
    menu->setEntries(std::move(entries));
}

// The checks are independent: a device listed as both audio input and output sends two events, and
// one that has left all three lists sends none.
void selectMediaDevice(HardwareHolder &hardware, const models::HardwareBlocState &devices,
                       const MediaDevice &device)
{
    if (devices.videoInputs.contains(device))
        hardware.add(hardware::SetSelectedVideoInput{device});
    if (devices.audioInputs.contains(device))
        hardware.add(hardware::SetSelectedAudioInput{device});
    if (devices.audioOutputs.contains(device))
        hardware.add(hardware::SetSelectedAudioOutput{device});
}

} // namespace kelvara::room
