#pragma once

#include "features/meeting_session/domain/values/in_meeting_values.h"

#include <QWidget>

#include <functional>

namespace kelvara::ui {
class KitLabel;
class SvgIconButton;
class UserAvatar;
} // namespace kelvara::ui

namespace kelvara::room {

// One person in the waiting room: avatar, name on up to two lines, and a check mark that lets
// them in and a cross that turns them away, by identity. Named "waitingRow:<identity>"; the row
// goes when the holder's lists no longer hold the person; its buttons are
// "acceptWaiting:<identity>" and "rejectWaiting:<identity>".
class WaitingRoomRow final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 48;

    WaitingRoomRow(std::function<void(const QString &identity)> accept,
                   std::function<void(const QString &identity)> reject, QWidget *parent = nullptr);

    void show(const models::ParticipantWithMeta &entry);
    [[nodiscard]] QString shownName() const;

private:
    QString m_identity;
    ui::UserAvatar *m_avatar;
    ui::KitLabel *m_name;
    ui::SvgIconButton *m_accept;
    ui::SvgIconButton *m_reject;
};

} // namespace kelvara::room
