#pragma once

#include "models/room/in_meeting_values.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class QBoxLayout;
class QStackedLayout;

namespace kelvara::ui {
class PriorityButton;
}

namespace kelvara::room {

class MeetingTile;
class MeetingTileGrid;

// The meeting's video: the active speaker large, beside it the strip of everybody's tiles; or
// one track over the whole stage while it is in full screen. A tap on a tile asks for it in
// full screen, a tap on the full-screen track (or its button) leaves it. Speakers re-sort the
// tiles and change the large one several times a second: a new order or speaker that changes
// nothing else waits until the arrangement shown has held for kSpeakerHold, so tiles do not
// jump about (and the stage does not repaint at the speakers' pace).
class MeetingStage final : public QWidget {
    Q_OBJECT
public:
    // Under this width the strip lies under the large tile.
    static constexpr int kSideBySideWidth = 800;
    static constexpr std::chrono::milliseconds kSpeakerHold{1000};

    MeetingStage(std::function<void(std::optional<models::ParticipantTrack>)> setFullScreen,
                 std::function<void(int)> capacityChanged, QWidget *parent = nullptr);

    void showState(const models::RoomNewState &state);

    [[nodiscard]] MeetingTileGrid *grid() const { return m_grid; }
    [[nodiscard]] MeetingTile *largeTile() const { return m_large; }
    [[nodiscard]] QWidget *fullScreen() const { return m_fullScreen; }
    [[nodiscard]] MeetingTile *fullScreenTile() const { return m_fullScreenTile; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // What the speaker view shows: the tiles in order, the large one, a page's count.
    struct Arrangement {
        QList<models::ParticipantTrack> tracks;
        std::optional<models::ParticipantTrack> speaker;
        int perPage = 0;
    };
    void arrange(Arrangement arrangement);

    std::function<void(std::optional<models::ParticipantTrack>)> m_setFullScreen;
    QStackedLayout *m_views;
    QWidget *m_speaker;
    QBoxLayout *m_speakerLayout;
    MeetingTile *m_large;
    MeetingTileGrid *m_grid;
    QWidget *m_fullScreen;
    MeetingTile *m_fullScreenTile;
    ui::PriorityButton *m_exitFullScreen;
    std::optional<Arrangement> m_shown;
    std::optional<Arrangement> m_pending; // a new order or speaker waiting for the hold
    QElapsedTimer m_shownSince;
    QTimer m_hold;
};

} // namespace kelvara::room
