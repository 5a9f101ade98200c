#pragma once

#include "features/meeting_session/domain/values/in_meeting_values.h"

#include <QWidget>

#include <optional>

namespace kelvara::platform::media {
class VideoView;
}
namespace kelvara::ui {
class UserAvatar;
}

namespace kelvara::room {

class ParticipantLiveState;

// One participant's video in a rounded card, or the avatar when there is none to show (or
// showVideo is off). The border is lit while the participant speaks, unless one is given.
class ParticipantVideoView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRadius = 16;
    static constexpr int kBorderWidth = 3;

    explicit ParticipantVideoView(bool showVideo, QWidget *parent = nullptr);
    void showTrack(const models::ParticipantTrack &track, const models::RoomNewState &state);
    // A border of its own in place of the speaking one; none: the speaking one again.
    void setBorder(std::optional<QColor> border);
    // The avatar's box in a space of that size: 150 where the space is above 300, else half
    // of the smaller side.
    [[nodiscard]] static QSize placeholderSize(QSize space);
    [[nodiscard]] QColor borderColour() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void place();

    bool m_showVideo;
    models::ParticipantTrack m_track;
    ParticipantLiveState *m_live;
    platform::media::VideoView *m_video;
    ui::UserAvatar *m_avatar;
    std::optional<QColor> m_border;
};

} // namespace kelvara::room
