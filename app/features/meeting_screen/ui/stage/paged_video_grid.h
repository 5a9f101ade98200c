#pragma once

#include "core/settings/app_config_enums.h"
#include "features/meeting_screen/domain/stage_layout_rules.h"
#include "features/meeting_screen/ui/stage/stage_tiles.h"

#include <QWidget>

#include <functional>
#include <optional>

class QPropertyAnimation;

namespace kelvara::ui {
class GridPageDots;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::room {

// The gallery: pages of tiles as many as the stage's width allows, turned by the chevrons
// beside them, with dots under them for the page shown. Its width is the stage's width.
class PagedVideoGrid final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kChevron = 24;

    PagedVideoGrid(StageTileHooks hooks, std::function<void(int)> tilesPerPageChanged,
                   QWidget *parent = nullptr);
    ~PagedVideoGrid() override;

    void showTracks(const QList<models::ParticipantTrack> &tracks, core::RoomLayoutType layout);

    [[nodiscard]] const GridPaging &paging() const { return m_paging; }
    [[nodiscard]] int columns() const { return m_columns; }
    [[nodiscard]] const QList<StageTile *> &pageTiles() const { return m_shown; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void repaginate();
    void turn(int by);
    void showPage();
    void place();
    [[nodiscard]] GridInput input() const;

    std::function<void(int)> m_tilesPerPageChanged;
    ui::PriorityButton *m_previous;
    ui::PriorityButton *m_next;
    QWidget *m_pages;
    QWidget *m_page;
    ui::GridPageDots *m_dots = nullptr;
    StageTileSet m_tiles;
    QPropertyAnimation *m_slide;
    QList<models::ParticipantTrack> m_tracks;
    QList<StageTile *> m_shown;
    core::RoomLayoutType m_layout = core::RoomLayoutType::gallery;
    std::optional<GridInput> m_input; // the paging's
    GridPaging m_paging;
    int m_columns = 1;
};

} // namespace kelvara::room
