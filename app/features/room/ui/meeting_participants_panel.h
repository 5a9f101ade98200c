#pragma once

#include "models/room/in_meeting_values.h"

#include <QWidget>

#include <functional>

class QLineEdit;
class QListView;
class QListWidget;

namespace kelvara::ui {
class AppTextField;
class KitButton;
class KitLabel;
} // namespace kelvara::ui

namespace kelvara::room {

class BannedUsersModel;
class ParticipantsPanelHeader;

// The participants side panel: a search field, the header of the list shown, and the list as
// the meeting's holder filters it. A moderator switches between the active participants, the
// banned users and (in a room with a waiting room) those waiting, acts on a participant or a
// banned user through the row's context menu and lets those waiting in or turns them away.
class MeetingParticipantsPanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 320;

    struct Actions {
        std::function<void(const QString &)> search;
        std::function<void(models::ParticipantFilter)> selectFilter;
        // A moderator's answers to those waiting, by identity.
        std::function<void(const QString &)> acceptWaiting;
        std::function<void(const QString &)> rejectWaiting;
        std::function<void()> acceptAllWaiting;
        std::function<void(models::ModeratorEvent)> moderate; // none: the rows have no menus
    };

    explicit MeetingParticipantsPanel(Actions actions, QWidget *parent = nullptr);

    void showState(const models::RoomNewState &state);

    [[nodiscard]] QLineEdit *searchField() const;
    [[nodiscard]] QListWidget *list() const { return m_list; }
    [[nodiscard]] QListWidget *waitingList() const { return m_waiting; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyTexts();
    void showRows(const models::RoomNewState &state);
    // Each row: the name, with Accept and Reject on its right; rows are (identity, name).
    void showWaiting(const QList<std::pair<QString, QString>> &rows);
    void openParticipantMenuAt(QPoint position);
    void openBannedMenuAt(QPoint position);

    Actions m_actions;
    ui::KitLabel *m_title;
    ui::AppTextField *m_search;
    ParticipantsPanelHeader *m_header;
    QListWidget *m_list;
    ui::KitButton *m_acceptAll;
    QListWidget *m_waiting;
    QListView *m_banned;
    BannedUsersModel *m_bannedUsers;
    models::RoomNewState m_state;
    // The active list's rows: the participant, and whether the hand is up.
    QList<models::ParticipantWithMeta> m_entries;
    QList<std::pair<QString, bool>> m_rows;
    QList<std::pair<QString, QString>> m_waitingRows;
};

} // namespace kelvara::room
