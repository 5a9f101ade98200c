#pragma once

#include "features/meeting_session/state/meeting_room_holder.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace kelvara::ui {
class HintTooltip;
class PopupMenuPanel;
} // namespace kelvara::ui

namespace kelvara::room {

// The bar's broadcast entry in a room that may broadcast: a button that says whether the room is
// on air (from the room's metadata) or a request is under way, and opens a menu that copies the
// participant or the viewer link and starts or stops the broadcast.
class ShareBroadcastMenu final : public QWidget {
    Q_OBJECT
public:
    // `mainUrl` is the web address meeting links start with.
    ShareBroadcastMenu(MeetingRoomHolder &meeting, QString mainUrl, QWidget *parent = nullptr);

    [[nodiscard]] ui::PopupMenuPanel *panel() const { return m_panel; }
    // What the button says: "Starting", "Stopping", "On air" or "Not on air".
    [[nodiscard]] const QString &statusText() const { return m_status; }
    // The hint over the closed button; empty while on air.
    [[nodiscard]] QString hintText() const;

private:
    struct Broadcast {
        bool onAir = false;
        bool busy = false;
        // While busy: whether the request began on air. The metadata may turn on air before the
        // start request answers, and that is no stop.
        bool stopping = false;
        std::optional<qint64> start;
        QString roomId;
        friend bool operator==(const Broadcast &, const Broadcast &) = default;
    };

    void setBroadcast(const Broadcast &broadcast);
    void refresh();
    QWidget *makeButton(bool open);
    QWidget *makeEntry(const QString &name, const QString &label, const QString &icon,
                       bool iconOn) const;

    MeetingRoomHolder &m_meeting;
    QString m_mainUrl;
    std::optional<Broadcast> m_broadcast;
    QString m_status;
    std::vector<std::function<void()>> m_actions;
    ui::PopupMenuPanel *m_panel = nullptr;
    QPointer<ui::HintTooltip> m_hint;
};

} // namespace kelvara::room
