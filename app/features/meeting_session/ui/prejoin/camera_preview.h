#pragma once

#include "platform/media/media_track.h"

#include <QWidget>

#include <memory>

namespace kelvara::platform::media {
class VideoView;
}
namespace kelvara::ui {
class UserAvatar;
}

namespace kelvara::room {

// The pre-join preview, 580 by 340: the local camera while it is on, else the user's avatar.
class CameraPreview final : public QWidget {
    Q_OBJECT
public:
    explicit CameraPreview(const QString &userName, QWidget *parent = nullptr);
    // Null shows the avatar.
    void showTrack(std::shared_ptr<platform::media::MediaTrack> track);
    bool showsVideo() const;
    platform::media::VideoView *video() const { return m_video; }

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    platform::media::VideoView *m_video;
    ui::UserAvatar *m_avatar;
};

} // namespace kelvara::room
