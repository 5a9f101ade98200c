#pragma once

#include "features/meeting_screen/ui/stage/stage_tiles.h"

#include <QWidget>

#include <functional>
#include <optional>

class QGridLayout;
class QHBoxLayout;
class QScrollArea;

namespace kelvara::ui {
class KitLabel;
}

namespace kelvara::room {

// What the handset's tiles do: a tap (full screen), and the secondary action (a right click
// here, a long press on a phone), which opens the moderator's card.
struct HandsetTileHooks {
    StageTileHooks tiles;
    std::function<void(const models::ParticipantTrack &)> secondary;
};

// The small view over the solo and pair layouts: 100 x 200 in the bottom-right corner, 6 from
// the edges, moved by dragging and kept inside the stage.
class FloatingTrackView final : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kSize{100, 200};
    static constexpr int kMargin = 6;

    FloatingTrackView(const HandsetTileHooks &hooks, QWidget *parent);
    // Where it rests over a stage of that rect, before it is dragged.
    [[nodiscard]] static QRect homeIn(const QRect &stage);
    void showTrack(const models::ParticipantTrack &track);
    // Back to the corner, after the stage changed size.
    void place();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    HandsetTileHooks m_hooks;
    StageTile *m_tile;
    std::optional<QPoint> m_dragFrom;
    std::optional<QPoint> m_moved; // the top-left corner once dragged
    bool m_dragging = false;
};

// One track over the whole stage; its tap leaves the full screen.
class FullScreenTrackView final : public QWidget {
    Q_OBJECT
public:
    FullScreenTrackView(const HandsetTileHooks &hooks, QWidget *parent = nullptr);
    void showTrack(const models::ParticipantTrack &track);

private:
    HandsetTileHooks m_hooks;
    StageTile *m_tile;
};

// The only one in the meeting: the invitation to share the link, the track floating above it.
class SoloLayout final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBlockWidth = 444;

    SoloLayout(const HandsetTileHooks &hooks, std::function<void()> share,
               QWidget *parent = nullptr);
    void showTrack(const models::ParticipantTrack &track, const QString &title);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    ui::KitLabel *m_title;
    FloatingTrackView *m_floating;
};

// Two in the meeting: the second over the stage, the first floating above it.
class PairLayout final : public QWidget {
    Q_OBJECT
public:
    PairLayout(const HandsetTileHooks &hooks, QWidget *parent = nullptr);
    void showTracks(const models::ParticipantTrack &first, const models::ParticipantTrack &second);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    HandsetTileHooks m_hooks;
    StageTile *m_large;
    FloatingTrackView *m_floating;
};

// The speaker in three quarters of the height, the others in a strip of squares under it. The
// holder learns how many squares the strip shows.
class HandsetSpeakerLayout final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStripPadding = 4;

    HandsetSpeakerLayout(const HandsetTileHooks &hooks, std::function<void(int)> visibleCount,
                         QWidget *parent = nullptr);
    ~HandsetSpeakerLayout() override;
    void showTracks(const QList<models::ParticipantTrack> &tracks,
                    const std::optional<models::ParticipantTrack> &speaker, int visibleNow);
    [[nodiscard]] const QList<StageTile *> &stripTiles() const { return m_strip; }
    // The squares a strip of that size shows.
    [[nodiscard]] static int visibleCountOf(QSize strip);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();
    void reportCount();

    HandsetTileHooks m_hooks;
    std::function<void(int)> m_visibleCount;
    StageTileSet m_mainTiles;
    StageTileSet m_stripTiles;
    QScrollArea *m_scroll;
    QWidget *m_stripArea;
    QHBoxLayout *m_stripRow;
    StageTile *m_main = nullptr;
    QList<StageTile *> m_strip;
    int m_visibleNow = -1;
};

// The handset grid: one column for one track, else two, of square tiles, scrolling.
class CompactVideoGrid final : public QWidget {
    Q_OBJECT
public:
    CompactVideoGrid(const HandsetTileHooks &hooks, QWidget *parent = nullptr);
    ~CompactVideoGrid() override;
    void showTracks(const QList<models::ParticipantTrack> &tracks);
    [[nodiscard]] const QList<StageTile *> &tiles() const { return m_shown; }
    [[nodiscard]] int columns() const { return m_columns; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    HandsetTileHooks m_hooks;
    QScrollArea *m_scroll;
    QWidget *m_content;
    StageTileSet m_tiles;
    QList<StageTile *> m_shown;
    int m_columns = 1;
};

// Makes a tile take the hooks' secondary action on a right click.
void takeSecondaryAction(StageTile &tile, const HandsetTileHooks &hooks);

} // namespace kelvara::room
