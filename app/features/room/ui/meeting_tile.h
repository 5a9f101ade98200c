#pragma once

#include "features/room/domain/tile_rules.h"
#include "models/room/in_meeting_values.h"

#include <QWidget>

#include <functional>

namespace kelvara::platform::media {
class VideoView;
}
namespace kelvara::ui {
class KitLabel;
class UserAvatar;
} // namespace kelvara::ui

namespace kelvara::room {

// One participant's track: its video while it shows one, else the participant's avatar and
// name. A new track of the same tile is shown in the same view, so its frames go on. Named
// tiles give their shown part (the video view or the name) the tile's name.
class MeetingTile final : public QWidget {
    Q_OBJECT
public:
    enum class Naming { named, unnamed };

    MeetingTile(Naming naming, std::function<void()> tapped, QWidget *parent = nullptr);

    void showTrack(const models::ParticipantTrack &track);
    [[nodiscard]] const models::ParticipantTrack &track() const { return m_track; }
    [[nodiscard]] platform::media::VideoView *video() const { return m_video; }
    [[nodiscard]] bool showsVideo() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void place();

    Naming m_naming;
    std::function<void()> m_tapped;
    models::ParticipantTrack m_track;
    platform::media::VideoView *m_video;
    QWidget *m_nameCard;
    ui::UserAvatar *m_avatar = nullptr;
    ui::KitLabel *m_name;
    ui::KitLabel *m_caption;
    QString m_shownName;
    QString m_tileName; // of the shown part, named tiles only
};

} // namespace kelvara::room
