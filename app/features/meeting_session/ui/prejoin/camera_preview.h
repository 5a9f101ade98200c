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

// The pre-join preview: the local camera while it is on, else the user's avatar. The large box
// is the pre-join screen's (580 by 340), the small one the background picker's (320 by 188).
class CameraPreview final : public QWidget {
    Q_OBJECT
public:
    enum class Size { large, small };

    explicit CameraPreview(const QString &userName, Size size = Size::large,
                           QWidget *parent = nullptr);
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
