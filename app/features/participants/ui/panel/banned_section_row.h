#pragma once

#include "features/meeting_session/domain/values/in_meeting_values.h"

#include <QWidget>

#include <functional>

namespace kelvara::ui {
class PriorityButton;
class RunsText;
class UserAvatar;
} // namespace kelvara::ui

namespace kelvara::room {

// One banned user: avatar, the name with the search highlighted, and "Unlock", which asks
// first (UnbanParticipantDialog over the panel) and lifts the ban only on "Yes". Named
// "bannedRow:<user id>".
class BannedSectionRow final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 40;

    // unban gets the user id; dialogHost is what the question covers.
    BannedSectionRow(std::function<void(const QString &userId)> unban, QWidget *dialogHost,
                     QWidget *parent = nullptr);

    void show(const models::BannedUserEntity &entry, const QString &search);
    [[nodiscard]] ui::RunsText *name() const { return m_name; }
    [[nodiscard]] const QString &shownName() const { return m_entry.displayName; }

private:
    models::BannedUserEntity m_entry;
    ui::UserAvatar *m_avatar;
    ui::RunsText *m_name;
    ui::PriorityButton *m_unlock;
};

} // namespace kelvara::room
