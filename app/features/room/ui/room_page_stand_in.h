#pragma once

#include "models/room/room_route_args.h"
#include "platform/media/media_track.h"
#include "platform/wake_lock/wake_lock.h"

#include <QWidget>

#include <functional>
#include <memory>

class QGridLayout;

namespace kelvara::platform::media {
class VideoView;
}
namespace kelvara::ui {
class PriorityButton;
}

namespace kelvara::room {

// The room page until the meeting screen is built: a tile per participant (its camera through
// a video view, else its name), the screen kept awake while shown, and Leave.
class RoomPageStandIn final : public QWidget {
    Q_OBJECT
public:
    // left runs after Leave has started the disconnect.
    RoomPageStandIn(models::RoomPageArgs args, std::shared_ptr<platform::WakeLock> wakeLock,
                    std::function<void()> left, QWidget *parent = nullptr);
    ~RoomPageStandIn() override;

    QList<platform::media::VideoView *> videoTiles() const;
    ui::PriorityButton *leaveButton() const { return m_leave; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    struct Tile {
        QString identity;
        std::shared_ptr<platform::media::MediaTrack> video;
        friend bool operator==(const Tile &, const Tile &) = default;
    };

    void rebuildTiles();
    void leave();

    models::RoomPageArgs m_args;
    std::shared_ptr<platform::WakeLock> m_wakeLock;
    std::function<void()> m_left;
    QWidget *m_tiles;
    QGridLayout *m_grid;
    ui::PriorityButton *m_leave;
    QList<Tile> m_shown;
};

} // namespace kelvara::room
