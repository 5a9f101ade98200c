#pragma once

#include "models/room/in_meeting_values.h"

#include <QWidget>

#include <functional>
#include <map>

class QLineEdit;
class QListWidget;

namespace kelvara::ui {
class KitButton;
class KitLabel;
class AppTextField;
} // namespace kelvara::ui

namespace kelvara::room {

// The participants side panel: a search field, and the lists as the meeting's holder filters
// them. A moderator switches between the active participants, the banned users and (in a room
// with a waiting room) those waiting.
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
    void showWaiting(const QList<std::pair<QString, QString>> &rows);

    Actions m_actions;
    ui::KitLabel *m_title;
    ui::AppTextField *m_search;
    QWidget *m_filters;
    std::map<models::ParticipantFilter, ui::KitButton *> m_filterButtons;
    QListWidget *m_list;
    ui::KitLabel *m_waitingTitle;
    ui::KitButton *m_acceptAll;
    QListWidget *m_waiting;
    QList<std::pair<QString, bool>> m_rows;
    QList<std::pair<QString, QString>> m_waitingRows; // identity, name
};

} // namespace kelvara::room
