#pragma once

#include "models/history/history_entities.h"

#include <QWidget>

#include <functional>

namespace kelvara::ui {
class SvgIconButton;
}

namespace kelvara::meetings {

// A room's sessions as pages of cards between two carets: two cards per page below 940 px,
// three below 1,292 px, else four. A new list or card count starts again at the first page.
// A tap on a card chooses its session.
class SessionStrip final : public QWidget {
    Q_OBJECT
public:
    explicit SessionStrip(std::function<void(const models::RoomSessionEntity &)> choose,
                          QWidget *parent = nullptr);

    void setSessions(const QList<models::RoomSessionEntity> &sessions,
                     const std::optional<models::RoomSessionEntity> &selected);
    [[nodiscard]] int cardsPerPage() const { return m_perPage; }
    [[nodiscard]] int currentPage() const { return m_page; }
    [[nodiscard]] int pageCount() const;
    void showPage(int page);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();

    std::function<void(const models::RoomSessionEntity &)> m_choose;
    QList<models::RoomSessionEntity> m_sessions;
    std::optional<models::RoomSessionEntity> m_selected;
    int m_perPage = 2;
    int m_page = 0;
    ui::SvgIconButton *m_previous;
    ui::SvgIconButton *m_next;
    QWidget *m_cards;
};

} // namespace kelvara::meetings
