#pragma once

#include "base/failures/failure.h"
#include "features/participants/ui/panel/participant_row_list.h"

#include <QWidget>

#include <memory>
#include <optional>

class QScrollArea;

namespace kelvara::ui {
class KitLabel;
class LazyKeyedRows;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::room {

class ParticipantsSection;

// The participants tab: raised hands, moderators, the waiting room, the others and the banned,
// each a counted section shown only while it has people (the waiting room and the banned only
// to a moderator), in one scrolling column; "Nothing found" when a search finds no one. Rows
// exist only while the panel is open on the participants drawer.
class ParticipantsTabBody final : public QWidget {
    Q_OBJECT
public:
    struct Services {
        ParticipantRowServices rows;
        std::function<void(const QString &identity)> acceptWaiting;
        std::function<void(const QString &identity)> rejectWaiting;
        std::function<void()> acceptAllWaiting;
        std::function<void(const QString &userId)> unban; // after the user said yes
        std::function<void()> retryBanList;
        QWidget *dialogHost = nullptr; // what the unban question covers
    };
    enum class Section { raisedHand, moderators, waitingRoom, participants, banned };

    explicit ParticipantsTabBody(Services services, QWidget *parent = nullptr);
    ~ParticipantsTabBody() override;

    // banned: the banned users the search found; banListFailure: why the list did not load.
    void show(const models::RoomNewState &state, const QList<models::BannedUserEntity> &banned,
              const ParticipantRowContext &context,
              const std::optional<Failure> &banListFailure = std::nullopt);

    [[nodiscard]] ParticipantsSection *section(Section which) const;
    [[nodiscard]] QWidget *nothingFound() const { return m_nothingFound; }
    [[nodiscard]] ParticipantPanelRow *rowOf(const QString &identity) const;

private:
    void showWaiting(const QList<models::ParticipantWithMeta> &waiting);
    void showBanned(const QList<models::BannedUserEntity> &banned, const QString &search);
    void applyTitles();
    void applyBanListFailure();

    Services m_services;
    QScrollArea *m_scroll;
    QWidget *m_nothingFound;
    std::unique_ptr<ParticipantRowList> m_raisedHand;
    std::unique_ptr<ParticipantRowList> m_moderators;
    std::unique_ptr<ParticipantRowList> m_participants;
    ui::LazyKeyedRows *m_waitingRows;
    ui::LazyKeyedRows *m_bannedRows;
    ui::PriorityButton *m_addAll;
    QWidget *m_banListFailureBox;
    ui::KitLabel *m_banListFailureText;
    std::optional<Failure> m_banListFailure;
    std::array<ParticipantsSection *, 5> m_sections{};
    std::array<qsizetype, 5> m_counts{};
    QList<models::ParticipantWithMeta> m_waiting;
    QList<models::BannedUserEntity> m_banned;
    QString m_bannedSearch;
};

} // namespace kelvara::room
