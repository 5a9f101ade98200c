#pragma once

#include "models/history/history_entities.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace kelvara::meetings {

class FadingIconButton;

// A room's sessions as pages of cards between two carets: two cards per page below 940 px,
// three below 1,292 px, else four. A new list or card count starts again at the first page.
// A tap on a card chooses its session; a swipe over the cards turns the page. A page change
// slides over 200 ms, and a caret with no page
// to go to fades out (both only with the kit's animations on).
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
    static constexpr int kSlideMs = 200;
    // How far a swipe goes before it turns the page.
    static constexpr int kSwipeDistance = 48;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    // Moves to page, sliding there from the page shown.
    void slideTo(int page);

    std::function<void(const models::RoomSessionEntity &)> m_choose;
    QList<models::RoomSessionEntity> m_sessions;
    std::optional<models::RoomSessionEntity> m_selected;
    int m_perPage = 2;
    int m_page = 0;
    FadingIconButton *m_previous;
    FadingIconButton *m_next;
    QWidget *m_cards;
    QPointer<QWidget> m_slide;
};

} // namespace kelvara::meetings
