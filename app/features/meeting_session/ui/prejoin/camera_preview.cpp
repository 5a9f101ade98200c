/*
 * Draws a rounded card and stacks two children on it, a video view and an avatar, of which one is
 * shown at a time. The constructor fixes the size and starts with the avatar, and showTrack()
 * swaps the two by whether a track is given.
 */
#include "features/meeting_session/ui/prejoin/camera_preview.h"

#include "platform/media/video_view.h"
#include "ui_kit/controls/lists/person_controls.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {
constexpr qreal kRadius = 32;

int avatarRadiusOf(CameraPreview::Size size)
{
    return size == CameraPreview::Size::large ? 41 : 30;
}

} // namespace

CameraPreview::CameraPreview(const QString &userName, Size size, QWidget *parent)
    : QWidget(parent)
    , m_video(new platform::media::VideoView(this))
    , m_avatar(new ui::UserAvatar(userName, avatarRadiusOf(size), false, this))
{
    setObjectName(u"cameraPreview"_s);
    setFixedSize(size == Size::large ? QSize(580, 340) : QSize(320, 188));
    m_video->setObjectName(u"previewVideo"_s);
    m_video->setCornerRadius(kRadius);
    m_video->hide();
    m_avatar->setObjectName(u"previewAvatar"_s);
    m_avatar->setFixedSize(2 * avatarRadiusOf(size), 2 * avatarRadiusOf(size));
}

void CameraPreview::showTrack(std::shared_ptr<platform::media::MediaTrack> track)
{
    // Read first, because the move below leaves track null and both visibility calls need the
    // answer.
    const bool video = track != nullptr;
    if (m_video->track() != track)
        m_video->setTrack(std::move(track));
    m_video->setVisible(video);
    m_avatar->setVisible(!video);
}

bool CameraPreview::showsVideo() const
{
    // isHidden() tells only of an explicit hide, so this can be true before the window itself is
    // on screen.
    return m_video->track() != nullptr && !m_video->isHidden();
}

void CameraPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // The half-pixel inset keeps the 1 px outline, which is centred on the path, inside the
    // widget.
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    painter.fillPath(card, ui::appUiColorsOf(this).fillSecondary);
    painter.setPen(QPen(ui::appUiColorsOf(this).outlineNeutral, 1));
    painter.drawPath(card);
}

void CameraPreview::resizeEvent(QResizeEvent *)
{
    m_video->setGeometry(rect());
    // In the large box the avatar is 82 wide, so it goes to (580 - 82) / 2 = 249 and (340 - 82) /
    // 2 = 129.
    m_avatar->move((width() - m_avatar->width()) / 2, (height() - m_avatar->height()) / 2);
}

} // namespace kelvara::room
