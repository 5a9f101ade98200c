#pragma once

#include "features/meeting_session/state/meeting_room_holder.h"
#include "features/participants/ui/moderation/meeting_moderation.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace kelvara::ui {
class AppTextButton;
}

namespace kelvara::room {

// A title and its explanation beside an accent stripe: what an empty list says.
[[nodiscard]] QWidget *participantsEmptyState(const QString &name, const QString &title,
                                              const QString &text);

// "Unban user?" with Yes and No; only Yes runs confirmed.
void confirmUnbanUser(QWidget *context, std::function<void()> confirmed);

// The rows of a compact list: 8 apart, 16 above and below, scrolling.
class CompactRowList : public QWidget {
    Q_OBJECT
public:
    explicit CompactRowList(QWidget *parent = nullptr);

protected:
    void clearRows();
    void addRow(QWidget *row);
    // An empty list's view in the rows' place; none: the rows.
    void showEmpty(QWidget *empty);

private:
    QWidget *m_rows;
    QVBoxLayout *m_column;
};

// Everyone in the meeting who is not waiting, raised hands first. A moderator's tap on
// someone else opens the person's card.
class ActiveParticipantsList final : public CompactRowList {
    Q_OBJECT
public:
    ActiveParticipantsList(MeetingRoomHolder &meeting,
                           std::function<void(const models::ParticipantWithMeta &)> openCard,
                           QWidget *parent = nullptr);

private:
    void rebuild(const QList<models::ParticipantWithMeta> &all);

    MeetingRoomHolder &m_meeting;
    std::function<void(const models::ParticipantWithMeta &)> m_openCard;
};

// Who waits to be let in; tapped cards are selected, and the selection accepted at once.
class WaitingRoomList final : public CompactRowList {
    Q_OBJECT
public:
    explicit WaitingRoomList(MeetingRoomHolder &meeting, QWidget *parent = nullptr);

private:
    void rebuild();
    void toggle(const QString &identity);

    MeetingRoomHolder &m_meeting;
    QList<models::ParticipantWithMeta> m_waiting;
    QStringList m_selection;
    QWidget *m_header;
    ui::AppTextButton *m_accept;
};

// The room's banned users; a tap asks whether to unban the user.
class BannedUsersList final : public CompactRowList {
    Q_OBJECT
public:
    BannedUsersList(ModeratorHolder &moderation, QString roomId, QWidget *parent = nullptr);

private:
    void rebuild(const models::BanList &banned);

    ModeratorHolder &m_moderation;
    QString m_roomId;
};

} // namespace kelvara::room
