/*
 * Shows one participant as live video or, when there is none to show, as a round avatar on a card
 * with a border. showTrack stores the track and lets ParticipantLiveState follow the participant;
 * a change of meta then runs refresh, which picks video or avatar anew, while a change of speaking
 * just repaints the border. The avatar's size depends on the widget's, so place runs after a
 * refresh and after a resize.
 */
#include "features/meeting_screen/ui/handset/participant_video_view.h"

#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/ui/participant_live_state.h"
#include "platform/media/participant.h"
#include "platform/media/video_view.h"
#include "ui_kit/controls/lists/person_controls.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

namespace media = platform::media;

constexpr int kLargeSpace = 300;
constexpr int kLargeBox = 150;

// Gives the track to show, or null for the avatar. With a participant present, its current
// publication for the source replaces the stored one, even if that leaves none; the stored one
// serves only when the participant is gone. A mute on the publication or on the track itself also
// gives null.
std::shared_ptr<media::MediaTrack> videoOf(const models::ParticipantTrack &track)
{
    const media::ParticipantPtr &participant = track.participant.get();
    media::PublicationPtr publication = track.publication.shared();
    if (participant)
        publication = participant->publicationBySource(track.isScreenShare
                                                           ? media::TrackSource::ScreenShareVideo
                                                           : media::TrackSource::Camera);
    if (!publication || publication->kind != media::TrackKind::Video || publication->muted)
        return nullptr;
    const auto &video = publication->track;
    return video && !video->isMuted() ? video : nullptr;
}

} // namespace

ParticipantVideoView::ParticipantVideoView(bool showVideo, QWidget *parent)
    : QWidget(parent)
    , m_showVideo(showVideo)
    , m_live(new ParticipantLiveState(this))
    , m_video(new media::VideoView(this))
    , m_avatar(new ui::UserAvatar({}, 20, false, this))
{
    setObjectName(u"participantVideoView"_s);
    m_video->setCornerRadius(kRadius);
    // The children cover the card, so they let the mouse through and clicks arrive at this widget.
    m_video->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_video->hide();
    connect(m_live, &ParticipantLiveState::speakingChanged, this, [this] { update(); });
    connect(m_live, &ParticipantLiveState::metaChanged, this, [this] { refresh(); });
}

void ParticipantVideoView::showTrack(const models::ParticipantTrack &track,
                                     const models::RoomNewState &state)
{
    // Stored before follow, because a metaChanged signal runs refresh, which reads m_track.
    m_track = track;
    m_live->follow(currentRoom(state), track.participant.get(), track.participantMeta);
    refresh();
}

// A set colour replaces the speaking border, and a transparent one switches it off; nullopt gives
// control back to the speaking state.
void ParticipantVideoView::setBorder(std::optional<QColor> border)
{
    m_border = border;
    update();
}

// A side longer than 300 gets 150, any other gets half of the shorter side. A space of 400 by 200
// gives 150 by 100, and place takes the smaller value, so the avatar is 100 px across.
QSize ParticipantVideoView::placeholderSize(QSize space)
{
    const int half = qMin(space.width(), space.height()) / 2;
    return {space.width() > kLargeSpace ? kLargeBox : half,
            space.height() > kLargeSpace ? kLargeBox : half};
}

QColor ParticipantVideoView::borderColour() const
{
    if (m_border)
        return *m_border;
    return m_live->speaking() ? ui::appUiColorsOf(this).accent : QColor(Qt::transparent);
}

void ParticipantVideoView::refresh()
{
    const auto video = m_showVideo ? videoOf(m_track) : nullptr;
    // The track is set only when it differs, so a change of name or picture leaves the running
    // video alone.
    if (m_video->track() != video)
        m_video->setTrack(video);
    m_video->setVisible(video != nullptr);
    m_avatar->setVisible(video == nullptr);
    const models::ParticipantMeta &meta = m_live->meta();
    m_avatar->setName(meta.displayName);
    m_avatar->setImageUrl(meta.avatarUrl);
    place();
    update();
}

void ParticipantVideoView::place()
{
    m_video->setGeometry(rect());
    const QSize box = placeholderSize(size());
    const int side = qMin(box.width(), box.height());
    m_avatar->setFixedSize(side, side);
    m_avatar->setRadius(side / 2);
    m_avatar->move((width() - side) / 2, (height() - side) / 2);
}

void ParticipantVideoView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void ParticipantVideoView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half of the pen's width falls outside the path, so the inset of 1.5 px keeps a border of up
    // to 3 px from being cut at the widget's edge.
    const QRectF card = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    QPainterPath shape;
    shape.addRoundedRect(card, kRadius, kRadius);
    painter.fillPath(shape, ui::appUiColorsOf(this).cardBackground);
    painter.setPen(QPen(borderColour(), kBorderWidth));
    painter.drawPath(shape);
}

} // namespace kelvara::room
