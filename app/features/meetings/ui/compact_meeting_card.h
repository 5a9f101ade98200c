#pragma once

#include "features/meetings/ui/meeting_room_cards.h"

namespace kelvara::meetings {

// A favourite or history meeting in the compact lists: its title (up to three lines) over the
// day and time of the last visit, the star and the dots that open its actions sheet. A tap on
// the card connects.
class CompactMeetingCard final : public ui::KitControl {
    Q_OBJECT
public:
    static constexpr int kHeight = 96;
    CompactMeetingCard(RoomCardActions actions, std::function<QDateTime()> now,
                       QWidget *parent = nullptr);
    void setRoom(models::RoomItemEntity room);
    [[nodiscard]] const models::RoomItemEntity &room() const { return m_room; }
    QSize sizeHint() const override { return {320, kHeight}; }
    // The actions sheet: copy the link, or delete.
    void openActions();

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void showTexts();

    RoomCardActions m_actions;
    std::function<QDateTime()> m_now;
    models::RoomItemEntity m_room;
    ui::KitLabel *m_title;
    ui::KitLabel *m_visited;
    ui::SvgIconButton *m_star;
};

} // namespace kelvara::meetings
