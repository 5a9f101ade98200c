#pragma once

#include "features/meeting_screen/ui/bars/control_bar_button.h"
#include "platform/media/media_device.h"
#include "ui_kit/controls/lists/popup_menu.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace kelvara::ui {
class PopupMenuPanel;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::room {

// One kind of device in a device menu: its kind, the selected one and all. Without a selected
// one the group is left out, except the audio outputs, which then say there are none.
struct DeviceGroup {
    QString kind{};
    std::optional<platform::media::MediaDevice> selected{};
    QList<platform::media::MediaDevice> devices{};
    friend bool operator==(const DeviceGroup &, const DeviceGroup &) = default;
};

// The devices of the groups under their kinds' headers, the selected ones checked, a divider
// between groups; each device is appended to devices, its entry's value being firstValue plus
// its index there.
[[nodiscard]] std::vector<ui::MenuEntry>
deviceMenuEntries(const QObject *context, const QList<DeviceGroup> &groups, int firstValue,
                  QList<platform::media::MediaDevice> &devices);

// The audio outputs' entries of a device menu: each by its name, or by its route when it has
// none; "No audio output device" when there are none.
[[nodiscard]] std::vector<ui::MenuEntry>
audioOutputOptions(const QObject *context, const DeviceGroup &outputs, int firstValue,
                   QList<platform::media::MediaDevice> &devices);

// The camera or microphone toggle and, unless compact, a chevron opening its devices grouped by
// kind under their headers.
class DeviceToggleButton final : public QWidget {
    Q_OBJECT
public:
    DeviceToggleButton(const QString &name,
                       std::function<void(const platform::media::MediaDevice &)> chosen,
                       QWidget *parent = nullptr);

    void show(const ControlBarButtonLook &look, const QList<DeviceGroup> &groups, bool compact);

    [[nodiscard]] ui::PriorityButton *button() const { return m_button; }
    [[nodiscard]] ui::PopupMenuPanel *menu() const { return m_menu; }

private:
    std::function<void(const platform::media::MediaDevice &)> m_chosen;
    ui::PriorityButton *m_button;
    QWidget *m_divider;
    ui::PopupMenuPanel *m_menu;
    std::optional<QList<DeviceGroup>> m_groups;
    QList<platform::media::MediaDevice> m_entries; // by menu value
};

} // namespace kelvara::room
