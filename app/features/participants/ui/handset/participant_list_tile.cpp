/*
 * Draws the cards for people in the meeting and for banned users. A participant's tile follows a
 * ParticipantLiveState, whose signals lead to one refresh that sets the name and avatar again and
 * replaces the row of status icons. A banned user's tile has no such source and keeps the name and
 * picture it was made with. Both share the card painting and the test for a tap, and leave what a
 * tap does to the function they are given.
 */
#include "features/participants/ui/handset/participant_list_tile.h"

#include "core/texts/texts_table.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/ui/participant_live_state.h"
#include "features/participants/domain/handset_participants_texts.h"
#include "ui_kit/controls/handset_glyphs.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/person_controls.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

namespace glyphs = ui::KelvaraIcons;

constexpr int kRadius = 12;
constexpr int kIconSize = 24;
// The avatar takes a radius, while its widget is sized by the diameter: 2 * 20 gives a 40 px
// square.
constexpr int kAvatarRadius = 20;

void paintCard(QWidget &widget)
{
    QPainter painter(&widget);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // A 1 px pen is centred on its path, so the path is moved in by half a pixel to keep the
    // outline whole and on full pixels. On a card 100 wide it runs from 0.5 to 99.5 and the stroke
    // covers 0 to 1 and 99 to 100.
    card.addRoundedRect(QRectF(widget.rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    const auto &colours = ui::appUiColorsOf(&widget);
    painter.fillPath(card, colours.cardBackground);
    painter.setPen(QPen(colours.outlineNeutral, 1));
    painter.drawPath(card);
}

// Takes a left-button release that ends within the widget, so dragging off a tile before letting
// go does not count.
bool tappedInside(const QWidget &widget, const QMouseEvent &event)
{
    return event.button() == Qt::LeftButton && widget.rect().contains(event.position().toPoint());
}

ui::KitLabel *nameLabel(QWidget *parent)
{
    auto *name = new ui::KitLabel(
        {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium16; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, parent);
    name->setMaxLines(1);
    return name;
}

} // namespace

// An empty tap makes the tile passive: it keeps the arrow cursor and ignores clicks. The meeting
// is only read here, for the current room, and is not kept.
ParticipantListTile::ParticipantListTile(const models::ParticipantWithMeta &entry,
                                         const MeetingRoomHolder &meeting,
                                         std::function<void()> tap, QWidget *parent)
    : QWidget(parent)
    , m_tap(std::move(tap))
    , m_live(new ParticipantLiveState(this))
    , m_avatar(new ui::UserAvatar({}, kAvatarRadius, false, this))
    , m_name(nameLabel(this))
    , m_icons(new QWidget(this))
{
    const auto &participant = entry.participant.get();
    setObjectName(u"participantListTile:"_s + (participant ? participant->identity : QString()));
    m_avatar->setFixedSize(2 * kAvatarRadius, 2 * kAvatarRadius);
    auto *icons = new QHBoxLayout(m_icons);
    icons->setContentsMargins(0, 0, 0, 0);
    icons->setSpacing(8);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(12);
    row->addWidget(m_avatar);
    row->addWidget(m_name, 1);
    row->addWidget(m_icons);
    setCursor(m_tap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    connect(m_live, &ParticipantLiveState::metaChanged, this, [this] { refresh(); });
    connect(m_live, &ParticipantLiveState::sourcesChanged, this, [this] { refresh(); });
    // refresh reads name, picture and devices from m_live, so follow has to supply them first. The
    // explicit refresh fills the tile at once, without relying on follow to emit a signal.
    m_live->follow(currentRoom(meeting.state()), participant, entry.participantMeta);
    refresh();
}

// The names of the icons now shown, from left to right, as the last refresh left them.
QStringList ParticipantListTile::glyphs() const
{
    return m_glyphs;
}

// The hand and the moderator badge appear only when they apply, while microphone, camera and
// screen share are shown either way, with an off icon in the dimmed tint. A moderator with no hand
// raised and only the microphone on gets moderator, mic, cam_off, screen_show_off.
void ParticipantListTile::refresh()
{
    const models::ParticipantMeta &meta = m_live->meta();
    m_avatar->setName(meta.displayName);
    m_avatar->setImageUrl(meta.avatarUrl);
    m_name->setText(meta.displayName);
    struct Shown {
        ui::IconGlyph glyph;
        QString name;
        bool on;
    };
    QList<Shown> shown;
    if (meta.handRaisedTS)
        shown.append({glyphs::hand, u"hand"_s, true});
    if (isModerator(meta))
        shown.append({glyphs::moderator_badge, u"moderator"_s, true});
    const bool mic = m_live->microphoneOn();
    shown.append({mic ? glyphs::mic : glyphs::mic_off, mic ? u"mic"_s : u"mic_off"_s, mic});
    const bool cam = m_live->cameraOn();
    shown.append({cam ? glyphs::cam : glyphs::cam_off, cam ? u"cam"_s : u"cam_off"_s, cam});
    const bool screen = m_live->screenShareOn();
    shown.append({screen ? glyphs::screen_show : glyphs::screen_show_off,
                  screen ? u"screen_show"_s : u"screen_show_off"_s, screen});
    // Only direct children are collected, because deleting an icon deletes whatever is inside it,
    // and a nested widget in the list would be deleted twice. The layout is not a QWidget, so it
    // survives and takes the new icons; the deleted ones leave it by themselves.
    qDeleteAll(m_icons->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
    m_glyphs.clear();
    for (const Shown &glyph : shown) {
        auto *icon = new ui::SvgIcon(glyph.glyph.asset(), {}, kIconSize, m_icons);
        // The tint function outlives this loop, so it captures a plain bool by value and not the
        // loop's reference into shown.
        const bool on = glyph.on;
        icon->setTintFrom([on](const QWidget *w) {
            const auto &colours = ui::appUiColorsOf(w);
            return on ? colours.iconPrimary : colours.iconDisabled;
        });
        m_icons->layout()->addWidget(icon);
        m_glyphs.append(glyph.name);
    }
}

void ParticipantListTile::paintEvent(QPaintEvent *)
{
    paintCard(*this);
}

void ParticipantListTile::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_tap && tappedInside(*this, *event))
        m_tap();
}

// The name and avatar are set once from the entry; a changed ban list brings new tiles instead of
// updating this one. Only the "blocked" line is bound to the language.
BannedUserTile::BannedUserTile(const QString &userId, const models::BanListEntry &entry,
                               std::function<void()> tap, QWidget *parent)
    : QWidget(parent)
    , m_tap(std::move(tap))
{
    setObjectName(u"bannedUserTile:"_s + userId);
    auto *avatar = new ui::UserAvatar(entry.displayName, kAvatarRadius, false, this);
    avatar->setFixedSize(2 * kAvatarRadius, 2 * kAvatarRadius);
    avatar->setImageUrl(entry.avatarUrl);
    auto *name = nameLabel(this);
    name->setText(entry.displayName);
    auto *blocked = new ui::KitLabel(
        {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular14; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; }, this);
    localizeText(blocked, &ui::KitLabel::setText, &HandsetParticipantsTexts::blocked);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(name);
    texts->addWidget(blocked);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(12);
    row->addWidget(avatar);
    // The stretch of 1 gives the two lines of text the width that the avatar leaves.
    row->addLayout(texts, 1);
    setCursor(Qt::PointingHandCursor);
}

void BannedUserTile::paintEvent(QPaintEvent *)
{
    paintCard(*this);
}

void BannedUserTile::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_tap && tappedInside(*this, *event))
        m_tap();
}

} // namespace kelvara::room
