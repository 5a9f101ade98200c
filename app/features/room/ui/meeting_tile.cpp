/*
 * Shows a participant's track either as video with a caption over it or as a card with avatar and
 * name. showTrack stores the track, works out the video and the name, and touches the child
 * widgets just where these differ from what is shown. The video view, the card and the caption lie
 * over each other without a layout, so place() sets their geometry after a resize and after a
 * change of content. A left click released inside the tile calls the callback from the
 * constructor.
 */
#include "features/room/ui/meeting_tile.h"

#include "platform/media/video_view.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/person_controls.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

// Used for both the painted background and the video's corners, so the two outlines match.
constexpr qreal kRadius = 12;
constexpr int kAvatarRadius = 32;

// The first non-empty name wins: the metadata's display name, the participant's name, then the
// identity. With the first two empty and identity "u42" the result is "u42"; without a participant
// it is empty.
QString displayNameOf(const models::ParticipantTrack &track)
{
    if (!track.participantMeta.displayName.isEmpty())
        return track.participantMeta.displayName;
    if (!track.participant)
        return {};
    return track.participant->name.isEmpty() ? track.participant->identity
                                             : track.participant->name;
}

// Null stands for every case without a picture: no publication, a muted one, one that isn't video,
// or one whose track is still null. showTrack then needs a single test.
std::shared_ptr<platform::media::MediaTrack> shownVideoOf(const models::ParticipantTrack &track)
{
    const platform::media::TrackPublication *publication = track.publication.get();
    if (!publication || publication->muted ||
        publication->kind != platform::media::TrackKind::Video)
        return nullptr;
    return publication->track;
}

} // namespace

MeetingTile::MeetingTile(Naming naming, std::function<void()> tapped, QWidget *parent)
    : QWidget(parent)
    , m_naming(naming)
    , m_tapped(std::move(tapped))
    , m_video(new platform::media::VideoView(this))
    , m_nameCard(new QWidget(this))
    , m_name(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium16; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, m_nameCard))
    , m_caption(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium14; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).fixedLight; }, this))
{
    m_video->setCornerRadius(kRadius);
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setMaxLines(1);
    m_caption->setMaxLines(1);
    auto *card = new QVBoxLayout(m_nameCard);
    card->setContentsMargins(12, 12, 12, 12);
    card->setSpacing(12);
    card->addStretch();
    card->addWidget(m_name);
    card->addStretch();
    setCursor(Qt::PointingHandCursor);
    setMinimumSize(120, 68);
}

// Asks about visibility relative to the tile, so the answer holds while the tile itself is hidden.
bool MeetingTile::showsVideo() const
{
    return m_video->isVisibleTo(this);
}

void MeetingTile::showTrack(const models::ParticipantTrack &track)
{
    // Stored ahead of the early return, so track() gives the newest data even when nothing on the
    // tile has to change.
    m_track = track;
    const auto video = shownVideoOf(track);
    const QString name = displayNameOf(track);
    const QString tileName = m_naming == Naming::named ? tileNameOf(track) : QString();
    // Speakers re-sort the tiles several times a second; most of them show what they showed.
    if (m_avatar && m_video->track() == video && name == m_shownName && tileName == m_tileName)
        return;
    m_tileName = tileName;
    if (m_video->track() != video)
        m_video->setTrack(video);
    // The avatar is built from the name, so a new name needs a new avatar. The null test covers
    // the first call, where an empty name would equal the initial m_shownName.
    if (name != m_shownName || !m_avatar) {
        m_shownName = name;
        delete m_avatar;
        m_avatar = new ui::UserAvatar(name, kAvatarRadius, false, m_nameCard);
        m_avatar->setFixedSize(2 * kAvatarRadius, 2 * kAvatarRadius);
        auto *card = static_cast<QVBoxLayout *>(m_nameCard->layout());
        // Index 1 lies between the upper stretch and the name. Deleting the old avatar took it out
        // of the layout, so the index holds on each rebuild.
        card->insertWidget(1, m_avatar, 0, Qt::AlignHCenter);
        m_name->setText(name);
        m_caption->setText(name);
    }
    m_video->setVisible(video != nullptr);
    m_caption->setVisible(video != nullptr);
    m_nameCard->setVisible(video == nullptr);
    // The tile's name moves to the part now shown and is cleared on the other, so a search by
    // object name finds one widget.
    if (m_naming == Naming::named) {
        m_video->setObjectName(video ? tileName : QString());
        m_name->setObjectName(video ? QString() : tileName);
    }
    place();
}

void MeetingTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    painter.fillPath(shape, ui::appUiColorsOf(this).fillSecondary);
}

void MeetingTile::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void MeetingTile::place()
{
    m_video->setGeometry(rect());
    m_nameCard->setGeometry(rect());
    const int captionHeight = m_caption->sizeHint().height();
    // In a tile of 280 by 157 with a caption 20 high, this gives y = 157 - 20 - 8 = 129 and width
    // 256. Below a width of 24 the caption's width stops at 0.
    m_caption->setGeometry(12, height() - captionHeight - 8, std::max(0, width() - 24),
                           captionHeight);
    m_caption->raise();
}

// Takes the left press for the tile; other buttons are left unaccepted and go on to the parent.
void MeetingTile::mousePressEvent(QMouseEvent *event)
{
    event->setAccepted(event->button() == Qt::LeftButton);
}

void MeetingTile::mouseReleaseEvent(QMouseEvent *event)
{
    // Dragging off the tile before letting go cancels the tap.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    if (m_tapped)
        m_tapped();
}

} // namespace kelvara::room
