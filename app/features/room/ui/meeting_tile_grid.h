#pragma once

#include "models/room/in_meeting_values.h"

#include <QHash>
#include <QWidget>

#include <functional>

namespace kelvara::ui {
class GridPageDots;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::room {

class MeetingTile;

// One page of the meeting's tiles in the holder's order, in a strip beside the large tile: a
// column, or a row under it on a narrow page. A tile that stays on the page keeps its view.
// It tells how many tiles the strip holds whenever that changes.
class MeetingTileGrid final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSpacing = 8;
    static constexpr int kStripWidth = 280;  // a column's
    static constexpr int kStripHeight = 150; // a row's

    MeetingTileGrid(std::function<void(const models::ParticipantTrack &)> tapped,
                    std::function<void(int)> capacityChanged, QWidget *parent = nullptr);

    void showTracks(const QList<models::ParticipantTrack> &tracks, int perPage);
    void setOrientation(Qt::Orientation orientation);
    [[nodiscard]] int capacity() const { return m_capacity; }
    [[nodiscard]] int page() const { return m_page; }
    [[nodiscard]] int pageCount() const;
    [[nodiscard]] QList<MeetingTile *> tiles() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void turn(int by);
    void layOut();
    void measure();
    void placeTiles();
    // Drops spare tiles of those who left, and any beyond a page's worth.
    void keepSpares();

    std::function<void(const models::ParticipantTrack &)> m_tapped;
    std::function<void(int)> m_capacityChanged;
    Qt::Orientation m_orientation = Qt::Vertical;
    QWidget *m_area;
    QWidget *m_pager;
    ui::PriorityButton *m_previous;
    ui::PriorityButton *m_next;
    ui::GridPageDots *m_dots = nullptr;
    int m_dotsFor = 0;                     // pages
    QHash<QString, MeetingTile *> m_tiles; // by tile name
    QHash<QString, MeetingTile *> m_spare; // hidden, by tile name
    QStringList m_order;                   // of the shown page
    QList<models::ParticipantTrack> m_tracks;
    int m_perPage = 1;
    int m_page = 0;
    int m_capacity = 0;
};

} // namespace kelvara::room
