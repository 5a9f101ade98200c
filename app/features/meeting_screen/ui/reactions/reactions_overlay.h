#pragma once

#include "base/state/state_holder.h"
#include "core/settings/app_config_holder.h"
#include "features/meeting_session/state/meeting_room_holder.h"
#include "models/records/room_records.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace kelvara {
class DelayTimer;
}

namespace kelvara::room {

class FloatingReaction;

// The reactions rising over the stage, taking no pointer input. Everything shown goes away 4 s
// after the last one came, so a steady stream keeps the earlier ones up; past kMaxShown the
// oldest goes first. Peers' reactions show while the reactions rain is on and on-the-go mode is
// off; the user's own always, as "You".
class ReactionsOverlay final : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kShownFor{4000};
    static constexpr qsizetype kMaxShown = 30;

    ReactionsOverlay(const MeetingRoomHolder &meeting, core::AppConfigHolder &settings,
                     QWidget *parent = nullptr);
    ~ReactionsOverlay() override;

    // One the user sent.
    void showOwn(const models::RoomReactionEntity &reaction);
    // One from a peer; the same reaction twice in a row shows once.
    void showReceived(const models::RoomReactionEntity &reaction);
    void showIncomingReaction(const models::RoomReactionEntity &reaction);

    // In drawing order: the newest on top.
    [[nodiscard]] QList<FloatingReaction *> shown() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const MeetingRoomHolder &m_meeting;
    core::AppConfigHolder &m_settings;
    QList<QPointer<FloatingReaction>> m_shown;
    DelayTimer *m_clear;
    bool m_rainVisible;
    std::optional<models::RoomReactionPayload> m_lastReceived;
};

} // namespace kelvara::room
