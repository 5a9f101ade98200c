#pragma once

#include "features/meeting_session/domain/values/in_meeting_values.h"
#include "features/meeting_session/state/meeting_room_holder.h"

#include <QWidget>

#include <functional>

namespace kelvara::ui {
class KitLabel;
class SvgIcon;
class UserAvatar;
} // namespace kelvara::ui

namespace kelvara::room {

class ParticipantLiveState;

// A card of the compact active list: avatar, name and the person's state as glyphs (hand,
// moderator, microphone, camera, screen share; off ones muted). It follows the person's
// events; a tap runs the handler when there is one.
class ParticipantListTile final : public QWidget {
    Q_OBJECT
public:
    ParticipantListTile(const models::ParticipantWithMeta &entry, const MeetingRoomHolder &meeting,
                        std::function<void()> tap, QWidget *parent = nullptr);
    // The glyph names shown, in order ("hand", "mic_off", ...).
    [[nodiscard]] QStringList glyphs() const;
    [[nodiscard]] bool tappable() const { return bool(m_tap); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void refresh();

    std::function<void()> m_tap;
    ParticipantLiveState *m_live;
    ui::UserAvatar *m_avatar;
    ui::KitLabel *m_name;
    QWidget *m_icons;
    QStringList m_glyphs;
};

// A card of the compact banned list: avatar, name and "Blocked"; a tap asks to unban.
class BannedUserTile final : public QWidget {
    Q_OBJECT
public:
    BannedUserTile(const QString &userId, const models::BanListEntry &entry,
                   std::function<void()> tap, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_tap;
};

} // namespace kelvara::room
