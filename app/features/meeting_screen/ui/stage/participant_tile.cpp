/*
 * Shows one participant's track as a tile and keeps it current from two sides: showTrack() hands
 * in the track with the meeting state, and signals of m_live report what changes in between. The
 * signals lead to refresh methods that read m_live again and set the child widgets; those that can
 * change what the overlay shows end in place(), which works out the geometry by hand. m_sizeClass
 * follows the width in resizeEvent() and selects the metrics for icons, insets and corners. Taps
 * on the video view, the expand button and the bare tile meet in tap(), which passes m_track to
 * the callback.
 */
#include "features/meeting_screen/ui/stage/participant_tile.h"

#include "core/texts/texts_table.h"
#include "features/meeting_screen/domain/meeting_screen_texts.h"
#include "features/meeting_screen/ui/stage/tile_name_plate.h"
#include "features/meeting_screen/ui/stage/zoomable_video_view.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/ui/participant_live_state.h"
#include "platform/media/video_view.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/lists/person_controls.h"
#include "ui_kit/painting/easing.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

namespace media = platform::media;
namespace event = models::moderator_event;

constexpr int kRowSpacing = 12;
constexpr int kSpeakingMs = 200;

QString icon24(const char *name)
{
    return u"assets/new_icons/size24/"_s + QLatin1String(name) + u".svg"_s;
}

// The first non-empty of the meta's display name, the participant's name and its identity. With
// both names empty and the identity "u42" the tile reads "u42"; without a participant or a display
// name the result is empty.
QString displayNameOf(const models::ParticipantMeta &meta, const media::ParticipantPtr &participant)
{
    if (!meta.displayName.isEmpty())
        return meta.displayName;
    if (!participant)
        return {};
    return participant->name.isEmpty() ? participant->identity : participant->name;
}

// Poor and Lost share the error colour. Unknown leaves the switch for the neutral one, and with no
// default case a compiler's switch warning can point at a quality added later.
QColor qualityColor(media::ConnectionQuality quality, const QWidget *context)
{
    const auto &colors = ui::appUiColorsOf(context);
    switch (quality) {
    case media::ConnectionQuality::Excellent:
        return colors.textSuccess;
    case media::ConnectionQuality::Good:
        return colors.textWarning;
    case media::ConnectionQuality::Poor:
    case media::ConnectionQuality::Lost:
        return colors.textError;
    case media::ConnectionQuality::Unknown:
        break;
    }
    return colors.iconSecondary;
}

// The tint is a function of the widget rather than a fixed colour, so it is looked up for the icon
// itself. Light suits the tile's fill, which is dark in both themes.
ui::SvgIcon *statusIcon(const QString &asset, const QString &name, QWidget *parent)
{
    auto *icon = new ui::SvgIcon(asset, {}, 24, parent);
    icon->setObjectName(name);
    icon->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).fixedLight; });
    return icon;
}

// Linear per channel, alpha included: a channel going from 0.2 to 0.8 is 0.35 at t = 0.25. Keep t
// within 0 to 1, since fromRgbF() expects channels in that range.
QColor mixed(const QColor &from, const QColor &to, qreal t)
{
    const auto mix = [t](float a, float b) { return a + (b - a) * float(t); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()), mix(from.alphaF(), to.alphaF()));
}

} // namespace

// Members are initialised in the order the header declares them, not the order written here.
// m_leftRow and m_rightRow therefore have to stay declared ahead of the buttons and icons that
// take them as parent, or those would receive an uninitialised pointer.
ParticipantTile::ParticipantTile(TileFlags flags,
                                 std::function<void(const models::ParticipantTrack &)> onTap,
                                 ModeratorHolder *moderation, QWidget *parent)
    : QWidget(parent)
    , m_flags(flags)
    , m_onTap(std::move(onTap))
    , m_moderation(moderation)
    , m_live(new ParticipantLiveState(this))
    , m_view(new ZoomableVideoView(this))
    , m_avatar(new ui::UserAvatar({}, 20, false, this))
    , m_leftRow(new QWidget(this))
    , m_giveFloor(new ui::PriorityButton({}, ui::PriorityButtonSize::medium,
                                         ui::PriorityButtonStyle::primaryInvert, m_leftRow))
    , m_handBadge(ui::PriorityButton::iconOnly(u"assets/new_icons/size20/ic_hand.svg"_s,
                                               ui::PriorityButtonSize::medium,
                                               ui::PriorityButtonStyle::primaryInvert, m_leftRow))
    , m_forbidMicrophone(new ui::PriorityButton({}, ui::PriorityButtonSize::medium,
                                                ui::PriorityButtonStyle::primaryInvert, m_leftRow))
    , m_rightRow(new QWidget(this))
    , m_handIcon(statusIcon(icon24("ic_hand"), u"tileHandIcon"_s, m_rightRow))
    , m_screenIcon(statusIcon(icon24("ic_display"), u"tileScreenIcon"_s, m_rightRow))
    , m_microphoneIcon(statusIcon(icon24("ic_mic_slash"), u"tileMicIcon"_s, m_rightRow))
    , m_cameraIcon(statusIcon(icon24("ic_video_slash"), u"tileCameraIcon"_s, m_rightRow))
    , m_expand(new ui::SvgIconButton(icon24("ic_arrow_up_right_and_down_left"), 24, {}, m_rightRow))
    , m_plate(new TileNamePlate(this))
    , m_quality(new ui::SvgIcon(icon24("ic_dot_radiowaves_up_forward"), {}, 24, this))
    , m_speaking(new QVariantAnimation(this))
{
    m_view->setObjectName(u"tileZoomView"_s);
    m_avatar->setObjectName(u"tileAvatar"_s);
    // Clicks on the avatar go through to the tile, whose own mouse handlers turn them into a tap
    // while the video view is hidden.
    m_avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_giveFloor->setObjectName(u"tileGiveFloor"_s);
    m_giveFloor->setIconAsset(u"assets/new_icons/size20/ic_hand.svg"_s);
    localizeText(m_giveFloor, &ui::PriorityButton::setLabel, &MeetingScreenTexts::giveFloor);
    // The participant and its meta are read at the tap, so the request concerns whoever the tile
    // shows then, not what it had when it was built.
    m_giveFloor->setOnTap([this] {
        if (m_moderation)
            m_moderation->add(event::RequestTurnOnDevice{m_track.participant,
                                                         media::TrackSource::Microphone,
                                                         canShareAudio(m_live->meta())});
    });
    m_handBadge->setObjectName(u"tileHandBadge"_s);
    m_handBadge->setOnTap([] {}); // a badge: drawn as a button, does nothing
    m_forbidMicrophone->setObjectName(u"tileForbidMic"_s);
    localizeText(m_forbidMicrophone, &ui::PriorityButton::setLabel,
                 &MeetingScreenTexts::forbidMicrophone);
    m_forbidMicrophone->setOnTap([this] {
        if (m_moderation)
            m_moderation->add(event::ToggleMicrophone{
                m_track.participant, canShareAudio(m_live->meta()), isModerator(m_live->meta())});
    });
    auto *left = new QHBoxLayout(m_leftRow);
    left->setContentsMargins({});
    left->setSpacing(kRowSpacing);
    left->addWidget(m_giveFloor);
    left->addWidget(m_handBadge);
    left->addWidget(m_forbidMicrophone);

    m_expand->setObjectName(u"tileExpand"_s);
    m_expand->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).fixedLight; });
    m_expand->setOnTap([this] { tap(); });
    auto *right = new QHBoxLayout(m_rightRow);
    right->setContentsMargins({});
    right->setSpacing(kRowSpacing);
    // A box layout gives hidden widgets no room, so the icons left close up. The participant menu
    // is made later and appended after the expand button.
    for (QWidget *item : std::initializer_list<QWidget *>{m_handIcon, m_screenIcon,
                                                          m_microphoneIcon, m_cameraIcon, m_expand})
        right->addWidget(item);

    m_quality->setObjectName(u"tileQuality"_s);
    m_quality->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_speaking->setDuration(kSpeakingMs);
    m_speaking->setEasingCurve(ui::easeInOutCurve());
    // The value is kept in m_speakingMix because paintEvent() derives the border colour from it
    // and animateSpeaking() starts the next fade there.
    connect(m_speaking, &QVariantAnimation::valueChanged, this, [this](const QVariant &mix) {
        m_speakingMix = mix.toReal();
        updateBorder();
    });

    // While shown, the view covers the tile but for a one-pixel edge, so its taps arrive by this
    // signal rather than through the tile's mouse handlers.
    connect(m_view, &ZoomableVideoView::tapped, this, [this] { tap(); });
    connect(m_live, &ParticipantLiveState::speakingChanged, this, [this] { animateSpeaking(); });
    connect(m_live, &ParticipantLiveState::qualityChanged, this, [this] { refreshQuality(); });
    connect(m_live, &ParticipantLiveState::metaChanged, this, [this] { refreshPerson(); });
    // A source going on or off can change both the status icons and whether there is a picture to
    // show, hence both refreshes.
    connect(m_live, &ParticipantLiveState::sourcesChanged, this, [this] {
        refreshSources();
        refreshVideo();
    });
    connect(m_live, &ParticipantLiveState::videoChanged, this, [this] { refreshVideo(); });

    setCursor(Qt::PointingHandCursor);
    setMinimumSize(120, 68);
    // From here on the children are laid out: setFlags() already calls place(), which touches both
    // rows, the plate, the avatar and the quality icon, so they all have to exist by now.
    setFlags(flags);
    // Called by hand because resizeEvent() applies a class only when it differs from m_sizeClass,
    // which starts as large. A tile that opens large would otherwise never get its icon sizes.
    applySizeClass();
    refreshVideo();
    refreshPerson();
    refreshSources();
    refreshQuality();
}

ParticipantTile::~ParticipantTile() = default;

media::VideoView *ParticipantTile::video() const
{
    return m_view->video();
}

// isVisibleTo() asks whether the view would show if the tile did, so the answer also holds while
// the tile or its window is hidden; isVisible() would be false then.
bool ParticipantTile::showsVideo() const
{
    return m_view->isVisibleTo(this);
}

int ParticipantTile::avatarSize() const
{
    return tileAvatarSize(m_sizeClass, height());
}

// The look and the zoom change at once. indicatorsOnly is merely stored here and takes effect in
// the next showTrack(), where the right to moderate is worked out.
void ParticipantTile::setFlags(TileFlags flags)
{
    m_flags = flags;
    m_view->setZoomable(flags.zoomable);
    m_rightRow->setVisible(flags.overlay);
    m_expand->setAsset(flags.fullScreen ? icon24("ic_arrow_down_left_and_up_right")
                                        : icon24("ic_arrow_up_right_and_down_left"));
    // The button's name follows its action, so finding it by name also tells which state the tile
    // is in.
    m_expand->setObjectName(flags.fullScreen ? u"tileCollapse"_s : u"tileExpand"_s);
    place();
}

// The order matters. m_track is set first because refreshVideo(), refreshPerson() and the button
// handlers read it, and m_live follows the participant before mayModerateTile() is asked, since
// that takes m_live->meta().
void ParticipantTile::showTrack(const models::ParticipantTrack &track,
                                const models::RoomNewState &state)
{
    m_track = track;
    setObjectName(tileNameOf(track));
    const media::ParticipantPtr &participant = track.participant.get();
    m_view->setParticipantIdentity(participant ? participant->identity : QString());
    // Until a state carries the room the value stays unset and refreshHandControls() counts the
    // meeting as no webinar. Each later state tries again; once set, the value is not worked out
    // anew.
    if (!m_webinar && state.rooms.room)
        m_webinar = mainRoomMetaOrDefault(state).roomType == models::RoomType::webinar;
    m_live->follow(currentRoom(state), participant, track.participantMeta);
    const bool mayModerate = !m_flags.indicatorsOnly && participant &&
                             mayModerateTile(state, participant->identity, m_live->meta());
    // States can arrive often while the right seldom flips, so the buttons and the menu are
    // refreshed on a change alone. Changes in the person's meta reach the buttons through
    // refreshPerson() instead.
    if (mayModerate != m_mayModerate) {
        m_mayModerate = mayModerate;
        refreshHandControls();
        refreshMenu();
    }
    refreshVideo();
}

// Null means "show the avatar". A track comes back only if its publication is video and unmuted,
// and the track itself exists, is unmuted and, when local, is not stopped.
std::shared_ptr<media::MediaTrack> ParticipantTile::videoToShow() const
{
    const media::ParticipantPtr &participant = m_track.participant.get();
    // This serves just the case without a participant. With one, the lookup below replaces it even
    // when it finds nothing, so a withdrawn camera gives the avatar. A screen share tile asks for
    // the screen source and never falls back to the same person's camera.
    media::PublicationPtr publication = m_track.publication.shared();
    // The participant's own list is newer than the track handed in.
    if (participant)
        publication = participant->publicationBySource(m_track.isScreenShare
                                                           ? media::TrackSource::ScreenShareVideo
                                                           : media::TrackSource::Camera);
    if (!publication || publication->kind != media::TrackKind::Video || publication->muted)
        return nullptr;
    const auto &video = publication->track;
    if (!video || video->isMuted())
        return nullptr;
    // Stopping is a state of local tracks, apart from muting. The cast gives null for any other
    // track, which then skips this check.
    if (const auto *local = dynamic_cast<const media::LocalTrack *>(video.get());
        local && local->isStopped())
        return nullptr;
    return video;
}

// Runs on several signals and on each showTrack(), often with nothing new, so both steps compare
// first: a track already in the view is not set again.
void ParticipantTile::refreshVideo()
{
    const auto video = videoToShow();
    if (m_view->video()->track() != video)
        m_view->video()->setTrack(video);
    // A muted or stopped camera shows the avatar, never its last frame.
    if (m_view->isVisibleTo(this) != (video != nullptr)) {
        // The view and the avatar are switched as a pair, so one of them shows and the other does
        // not.
        m_view->setVisible(video != nullptr);
        m_avatar->setVisible(video == nullptr);
    }
}

// The name goes to the plate and to the avatar. The hand controls follow because they depend on
// the same meta, and their closing place() also fits the plate to the new name.
void ParticipantTile::refreshPerson()
{
    const models::ParticipantMeta &meta = m_live->meta();
    const QString name = displayNameOf(meta, m_track.participant.get());
    m_plate->setName(name);
    m_avatar->setName(name);
    m_avatar->setImageUrl(meta.avatarUrl);
    refreshHandControls();
}

// tileHandControlsOf() decides what shows from the meta, the moderation right, the kind of meeting
// and the size class; this only applies it. Moderating takes both the right and a holder to send
// events to, as m_moderation may be null. place() has to follow, because showing or hiding a
// button changes the row's width.
void ParticipantTile::refreshHandControls()
{
    const bool canModerate = m_mayModerate && m_moderation;
    const TileHandControls controls =
        tileHandControlsOf(m_live->meta(), canModerate, m_webinar.value_or(false), m_sizeClass);
    m_giveFloor->setVisible(controls.giveFloor);
    m_handBadge->setVisible(controls.handBadge);
    m_forbidMicrophone->setVisible(controls.forbidMicrophone);
    m_handIcon->setVisible(controls.handStatusIcon);
    place();
}

// Called from showTrack() when the moderation right changes, so setMenuServices() has to come
// before that call for the menu to appear. The local participant gets no menu. The menu is made on
// the first offer and afterwards only shown or hidden, keeping the participant and meta it was
// made with.
void ParticipantTile::refreshMenu()
{
    const bool offered = m_mayModerate && m_menuServices.meeting && m_menuServices.moderation &&
                         m_track.participant && !m_track.participant->isLocal;
    if (offered && !m_menu) {
        m_menu = new ParticipantRowMenu({m_track.participant, m_live->meta()}, m_menuServices,
                                        m_rightRow, ParticipantMenuPlace::tile);
        // applySizeClass() sizes the menu only if it exists, so a menu made later takes the
        // current size here.
        m_menu->setIconSize(tileMetricsOf(m_sizeClass).iconSize);
        m_rightRow->layout()->addWidget(m_menu);
    }
    if (m_menu)
        m_menu->setVisible(offered);
    place();
}

// The screen icon comes and goes, while the microphone and camera icons stay and swap between
// plain and slashed. The row's width can change with the first, hence place().
void ParticipantTile::refreshSources()
{
    m_screenIcon->setVisible(m_live->screenShareOn());
    m_microphoneIcon->setAsset(icon24(m_live->microphoneOn() ? "ic_mic" : "ic_mic_slash"));
    m_cameraIcon->setAsset(icon24(m_live->cameraOn() ? "ic_video" : "ic_video_slash"));
    place();
}

void ParticipantTile::refreshQuality()
{
    m_quality->setTint(qualityColor(m_live->quality(), this));
}

// A fade starts from the current mix, not from an end. If speech stops at 0.6 on the way up, the
// border goes from 0.6 back to 0 without a jump, and still takes the full 200 ms.
void ParticipantTile::animateSpeaking()
{
    m_speaking->stop();
    m_speaking->setStartValue(m_speakingMix);
    m_speaking->setEndValue(m_live->speaking() ? 1.0 : 0.0);
    m_speaking->start();
}

void ParticipantTile::updateBorder()
{
    // Only the ring is repainted: the video and the overlay stay as they are.
    const QRegion outer(rect());
    update(outer.subtracted(QRegion(rect().adjusted(2, 2, -2, -2))));
}

// Applies what depends on the size class alone; positions follow through refreshHandControls(),
// which has to run anyway because the class also bears on which hand controls show.
void ParticipantTile::applySizeClass()
{
    const TileMetrics metrics = tileMetricsOf(m_sizeClass);
    for (QWidget *icon : std::initializer_list<QWidget *>{
             m_handIcon, m_screenIcon, m_microphoneIcon, m_cameraIcon, m_expand, m_quality})
        icon->setFixedSize(metrics.iconSize, metrics.iconSize);
    if (m_menu)
        m_menu->setIconSize(metrics.iconSize);
    m_plate->setSizeClass(m_sizeClass);
    // place() insets the view by one pixel, so a radius one smaller keeps its corners parallel to
    // the frame's: 12 outside gives 11 inside. The lower bound covers a radius of 0.
    m_view->video()->setCornerRadius(std::max(0, metrics.cornerRadius - 1));
    refreshHandControls();
}

// The class depends on the width alone. place() runs even when the class stays the same, since the
// right row, the avatar and the bottom items hang on the exact size.
void ParticipantTile::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const TileSizeClass sizeClass = tileSizeClassOf(width());
    if (sizeClass != m_sizeClass) {
        m_sizeClass = sizeClass;
        applySizeClass();
    }
    place();
}

// Sets the geometry of the direct children by hand; the two rows arrange their own contents. Sizes
// have to be settled before positions: the avatar gets its radius before it is centred by its
// width, and the rows are adjusted before the right one is aligned by its width.
void ParticipantTile::place()
{
    const TileMetrics metrics = tileMetricsOf(m_sizeClass);
    const int inset = metrics.inset;
    m_view->setGeometry(rect().adjusted(1, 1, -1, -1));
    const int avatar = avatarSize();
    m_avatar->setRadius(avatar / 2);
    m_avatar->move((width() - m_avatar->width()) / 2, (height() - m_avatar->height()) / 2);

    m_leftRow->adjustSize();
    m_rightRow->adjustSize();
    m_rightRow->move(width() - inset - m_rightRow->width(), inset);
    // On a narrow tile the moderation buttons go under the status icons rather than over them.
    const bool beside =
        !m_rightRow->isVisible() || m_leftRow->width() + inset <= m_rightRow->x() - inset;
    m_leftRow->move(inset, beside ? inset : inset + m_rightRow->height() + inset);

    // The three insets are the left edge, the gap before the quality icon and the right edge. For
    // a width of 300, an inset of 8 and an icon of 24 this leaves 252: the plate may reach 260 and
    // the icon starts at 268.
    const int free = std::max(0, width() - 3 * inset - metrics.iconSize);
    const QSize plate = m_plate->sizeFor(free);
    m_plate->setGeometry(inset, height() - inset - plate.height(), plate.width(), plate.height());
    m_quality->move(width() - inset - metrics.iconSize, height() - inset - metrics.iconSize);
    // The view and the avatar are siblings of these and would cover them if they were higher in
    // the stack. The last one raised lies on top.
    for (QWidget *over :
         std::initializer_list<QWidget *>{m_leftRow, m_rightRow, m_plate, m_quality})
        over->raise();
}

void ParticipantTile::paintEvent(QPaintEvent *)
{
    const auto &colors = ui::appUiColorsOf(this);
    // Dark in both themes: the icons and the name plate sit on video too.
    const QColor fill = colors.fixedDark;
    // The mix enters through the colour, which is part of the cache key: each step of a fade asks
    // for a new picture, while a tile at rest keeps asking for the same one.
    const QColor border = mixed(colors.outlineNeutral, colors.accent, m_speakingMix);
    const qreal radius = tileMetricsOf(m_sizeClass).cornerRadius;
    // Every video frame repaints the frame under it: the rounded shape is drawn once per look.
    const QPixmap &picture =
        m_frameLook.pictureOf(*this, {fill, border, radius}, [&](QPainter &look) {
            QPainterPath frame;
            // A one-pixel line is centred on its path, so the half-pixel inset makes it cover
            // exactly the outermost pixel, 0 to 1, instead of being half cut off by the edge.
            frame.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
            look.fillPath(frame, fill);
            look.setPen(QPen(border, 1));
            look.drawPath(frame);
        });
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture);
}

// Accepting the left press makes the tile receive the matching release. Other buttons are ignored,
// which passes them on to the parent.
void ParticipantTile::mousePressEvent(QMouseEvent *event)
{
    event->setAccepted(event->button() == Qt::LeftButton);
}

// The release has to fall inside the tile, so dragging off it before letting go cancels the tap.
void ParticipantTile::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
}

void ParticipantTile::tap()
{
    if (m_onTap)
        m_onTap(m_track);
}

} // namespace kelvara::room
