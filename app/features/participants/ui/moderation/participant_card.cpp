/*
 * Shows a moderator's card for one participant: name and minutes, a rights section and a row of
 * media and kick buttons. The constructor lays out the fixed parts, and rebuild() fills in what
 * can change from cardModerationOf(). Signals about the target and the user reach handle(), which
 * stores new metadata and rebuilds, or closes the card. Taps leave through send() or, for a block,
 * through blockParticipant(); they do not redraw the card themselves. setModal() must follow
 * construction, as closing and placing go through the veil.
 */
#include "features/participants/ui/moderation/participant_card.h"

#include "base/time/wall_clock.h"
#include "core/texts/localized_texts.h"
#include "core/texts/texts_table.h"
#include "features/meeting_session/domain/moderation/moderation_target.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/state/meeting_session.h"
#include "features/participants/domain/participants_texts.h"
#include "features/participants/ui/moderation/moderation_dialogs.h"
#include "features/participants/ui/moderation/participant_block.h"
#include "features/participants/ui/moderation/participant_menu_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/list_rows.h"
#include "ui_kit/controls/lists/person_controls.h"
#include "ui_kit/dialogs/adaptive_modal.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

Q_LOGGING_CATEGORY(lcCard, "kelvara.room.participantCard", QtInfoMsg)

namespace media = platform::media;

constexpr int kWidth = 440;

QWidget *divider()
{
    auto *line = new QWidget;
    line->setObjectName(u"participantCardDivider"_s);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, ui::appUiColorsOf(line).divider);
    line->setPalette(palette);
    return line;
}

ui::KitLabel *textLabel(const QString &text, ui::KitLabel::StyleOf style,
                        ui::KitLabel::ColourOf colour, const QString &name)
{
    auto *label = new ui::KitLabel(text, std::move(style), std::move(colour));
    label->setObjectName(name);
    return label;
}

// An icon and a label, tappable.
QWidget *entryRow(const QString &icon, const QString &text, const QString &name,
                  std::function<void()> onTap)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(16);
    auto *glyph = new ui::SvgIcon(icon, {}, 24);
    glyph->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    layout->addWidget(glyph);
    layout->addWidget(textLabel(
                          text, [](const QWidget *w) { return ui::appTextStylesOf(w).regular16; },
                          [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, {}),
                      1);
    auto *tap = new ui::PlainTapArea(row, std::move(onTap), Qt::PointingHandCursor);
    tap->setObjectName(name);
    return tap;
}

struct ButtonLook {
    QString icon;
    QString label;
};

ButtonLook lookOf(const QObject *context, const CardButton &button)
{
    const ParticipantsTexts &texts = textsOf<ParticipantsTexts>(context);
    // Icon and label come from different flags: the icon follows shownOn, the label follows the
    // permission. A microphone that is allowed but switched off has the slashed icon and still the
    // "mute" label.
    switch (button.kind) {
    case CardButtonKind::microphone:
        return {button.shownOn ? u"assets/new_icons/size24/ic_mic.svg"_s
                               : u"assets/new_icons/size24/ic_mic_slash.svg"_s,
                button.allowed ? texts.muteMicrophone : texts.unmuteMicrophone};
    case CardButtonKind::camera:
        return {button.shownOn ? u"assets/new_icons/size24/ic_video.svg"_s
                               : u"assets/new_icons/size24/ic_video_slash.svg"_s,
                button.allowed ? texts.turnOffCamera : texts.turnOnCamera};
    case CardButtonKind::screen:
        return {button.shownOn ? u"assets/new_icons/size24/ic_display.svg"_s
                               : u"assets/new_icons/size24/ic_display_slash.svg"_s,
                button.allowed ? texts.turnOffScreen : texts.turnOnScreen};
    case CardButtonKind::kick:
        return {u"assets/new_icons/size24/ic_person_xmark.svg"_s, texts.kickParticipant};
    }
    return {};
}

// Names go by position, so their order has to match that of the buttons in CardModeration, which
// rebuild() also reads by index.
const QString kButtonNames[] = {u"participantCardMicrophone"_s, u"participantCardCamera"_s,
                                u"participantCardScreen"_s, u"participantCardKick"_s};

} // namespace

ParticipantMenuWidget::ParticipantMenuWidget(models::ParticipantWithMeta participant,
                                             models::RoomMeta roomMeta,
                                             ParticipantCardServices services, QWidget *parent)
    : QWidget(parent)
    , m_target(std::move(participant))
    , m_roomMeta(std::move(roomMeta))
    , m_services(services)
    , m_minutes(textLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular14; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; },
          u"participantCardMinutes"_s))
    , m_rights(new QWidget)
    , m_rightsLayout(new QVBoxLayout(m_rights))
{
    setObjectName(u"participantCard"_s);
    setFixedWidth(kWidth);
    const models::RoomNewState &state = m_services.meeting->state();
    const auto local = currentLocalParticipant(state);
    // Settled once for the card's life; without a local participant the viewer does not count as
    // the owner.
    m_viewerIsOwner = local && local->identity == m_roomMeta.ownerId;
    m_room = currentRoom(state);

    const models::ParticipantMeta &meta = m_target.participantMeta;
    auto *header = new QHBoxLayout;
    header->setContentsMargins(16, 12, 16, 12);
    header->setSpacing(12);
    auto *avatar = new ui::UserAvatar(meta.displayName, 20);
    avatar->setImageUrl(meta.avatarUrl);
    header->addWidget(avatar);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    auto *name = textLabel(
        meta.displayName, [](const QWidget *w) { return ui::appTextStylesOf(w).medium16; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; },
        u"participantCardName"_s);
    name->setMaxLines(1);
    names->addWidget(name);
    names->addWidget(m_minutes);
    header->addLayout(names, 1);
    auto *close = new ui::SvgIconButton(ui::KelvaraIcons::close.asset(), 24);
    close->setObjectName(u"participantCardClose"_s);
    close->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    close->setOnTap([this] { closeCard(); });
    header->addWidget(close);

    m_rightsLayout->setContentsMargins(0, 0, 0, 0);
    m_rightsLayout->setSpacing(0);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 16, 16, 16);
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i] = new ParticipantMenuButton({}, {}, {}, {}, {});
        m_buttons[i]->setObjectName(kButtonNames[i]);
        buttons->addWidget(m_buttons[i], 1, Qt::AlignHCenter | Qt::AlignTop);
    }

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(header);
    column->addWidget(divider());
    column->addWidget(m_rights);
    column->addWidget(divider());
    column->addLayout(buttons);

    // The target's signals, and ours: the card is a moderator's only.
    if (auto *session = MeetingSession::of(m_room)) {
        QStringList followed;
        if (const auto target = m_target.participant.get())
            followed << target->identity;
        if (const auto own = m_room->localParticipant())
            followed << own->identity;
        // On a card about the user both identities are the same, and without this each signal
        // would be handled twice.
        followed.removeDuplicates();
        for (const QString &identity : followed)
            connect(session->feedOf(m_room, identity), &ParticipantFeed::signalled, this,
                    [this](const RoomSignal &roomSignal) { handle(roomSignal); });
    }
    // Comes last, as it writes into the buttons and the rights layout made above.
    rebuild();
}

QSize ParticipantMenuWidget::sizeHint() const
{
    // The prohibition wraps: as tall as the texts at the card's width.
    return {kWidth, layout()->totalHeightForWidth(kWidth)};
}

void ParticipantMenuWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Rounded at the top only; outlined, as the barrier is clear and a dark stage lies behind.
    const auto &colours = ui::appUiColorsOf(this);
    QPainterPath surface;
    // The shape runs 16 below the card so that the clip cuts its lower corners off: at a height of
    // 300 it ends at 316, and the lower arcs begin at 300, just out of sight. The half-pixel
    // insets centre the pen, 1 wide, on the edge pixels.
    surface.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, 16), 16, 16);
    p.setClipRect(rect());
    p.setBrush(colours.backgroundRaised);
    p.setPen(QPen(colours.outlineNeutral, 1));
    p.drawPath(surface);
    // The clip also removed the shape's bottom edge, so that side of the outline is drawn
    // separately once clipping is off.
    p.setClipping(false);
    p.drawLine(QPointF(0.5, height() - 0.5), QPointF(width() - 0.5, height() - 0.5));
}

void ParticipantMenuWidget::closeCard()
{
    // Cleared before dismissing, so that a call back into closeCard() from the dismissal finds no
    // veil and stops. Before setModal() there is none either, and this does nothing.
    if (auto *veil = m_veil.data()) {
        m_veil = nullptr;
        veil->dismiss();
    }
}

void ParticipantMenuWidget::handle(const RoomSignal &event)
{
    const media::ParticipantPtr &ours = m_target.participant.get();
    const media::ParticipantPtr about = participantOf(event);
    if (!about || !ours)
        return;
    if (std::holds_alternative<room_signal::ParticipantLeft>(event)) {
        // Feeds are picked by identity but people are compared by sid, so the leaving of another
        // sid under the same identity does not close the card.
        if (about->sid == ours->sid)
            closeCard();
        return;
    }
    const auto *updated = std::get_if<room_signal::ParticipantUpdated>(&event);
    // Checked before the target's sid, since the user need not be the target: losing the moderator
    // role closes the card, and other changes to the user's metadata leave it as it is.
    if (about->isLocal && updated) {
        // Metadata that could not be parsed says nothing about the role, so the card stays open.
        if (!updated->meta) {
            qCWarning(lcCard).noquote() << u"ParticipantMenuWidget error. Failed to parse local "
                                           u"participant metadata."_s;
            return;
        }
        if (!isModerator(*updated->meta))
            closeCard();
        return;
    }
    if (about->sid != ours->sid)
        return;
    // m_target is the card's own copy and rebuild() reads from it, so the new metadata goes in
    // first. An update without metadata, or another signal about the target, rebuilds with the
    // last known copy.
    if (updated && updated->meta)
        m_target.participantMeta = *updated->meta;
    rebuild();
}

void ParticipantMenuWidget::rebuild()
{
    // Needs a live participant; showParticipantMenu() refuses to make a card without one.
    const int minutes = minutesInMeeting(*m_target.participant.get(), wallClockNow());
    m_minutes->setText(LocalizedTexts(languageOf(this)).minutesInMeetingText(minutes));
    const CardModeration shown = cardModerationOf(m_target, m_roomMeta, m_viewerIsOwner);
    // Compared before m_shown is overwritten below. The empty layout stands for the first call,
    // when the flags could equal the defaults and the section would stay blank. Later, a change
    // that touches only the buttons leaves the rights rows in place.
    const bool rightsChanged = shown.canManage != m_shown.canManage ||
                               shown.participantIsModerator != m_shown.participantIsModerator ||
                               m_rightsLayout->isEmpty();
    m_shown = shown;
    if (rightsChanged)
        rebuildRights();
    const auto &colours = ui::appUiColorsOf(this);
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        const CardButton &button = m_shown.buttons[i];
        const ButtonLook look = lookOf(this, button);
        // Kicking has the warning colours in every state, the others only while not allowed: a
        // camera that is not allowed gets fillError whatever shownOn says.
        const bool warn = button.kind == CardButtonKind::kick || !button.allowed;
        std::function<void()> onTap;
        // The event is copied into the tap, since the next rebuild overwrites m_shown. A button
        // without an event gets an empty action.
        if (button.event)
            onTap = [this, event = *button.event] { send(event); };
        m_buttons[i]->setLook(look.icon, look.label,
                              warn ? colours.fixedLight : colours.iconPrimary,
                              warn ? colours.fillError : colours.fillSecondary, std::move(onTap));
    }
    // The rights section can change the card's height, so the hint is renewed and the veil places
    // the card again. During construction there is no veil yet.
    updateGeometry();
    if (auto *veil = m_veil.data())
        veil->place();
}

void ParticipantMenuWidget::rebuildRights()
{
    // takeAt() only detaches, so both the widget and its layout item are deleted here.
    while (QLayoutItem *item = m_rightsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Shown at once, so that the card's new height counts them when it is placed again.
    auto add = [this](QWidget *widget) {
        m_rightsLayout->addWidget(widget);
        widget->show();
    };
    // Without the right to manage this person, one text replaces both the rights row and the block
    // row.
    if (!m_shown.canManage) {
        auto *prohibited = textLabel(
            textsOf<ParticipantsTexts>(this).rightsChangeProhibited,
            [](const QWidget *w) { return ui::appTextStylesOf(w).regular14; },
            [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; },
            u"participantCardProhibited"_s);
        prohibited->setAlignment(Qt::AlignHCenter);
        auto *padded = new QWidget;
        auto *padding = new QVBoxLayout(padded);
        padding->setContentsMargins(16, 16, 16, 16);
        padding->addWidget(prohibited);
        add(padded);
        return;
    }
    const bool moderator = m_shown.participantIsModerator;
    add(entryRow(moderator ? u"assets/new_icons/size24/ic_person_badge_down.svg"_s
                           : u"assets/new_icons/size24/ic_person_badge_up.svg"_s,
                 moderator ? textsOf<ParticipantsTexts>(this).takeModeratorRights
                           : textsOf<ParticipantsTexts>(this).assignModerator,
                 u"participantCardRights"_s, [this] { chooseRights(); }));
    add(divider());
    add(entryRow(u"assets/new_icons/size24/ic_block.svg"_s,
                 textsOf<ParticipantsTexts>(this).blockParticipant, u"participantCardBlock"_s,
                 [this] { block(); }));
}

void ParticipantMenuWidget::chooseRights()
{
    const auto &participant = m_target.participant;
    // Decided at the tap from the current metadata, not from what the row showed when it was made.
    switch (rightsChoiceOf(participant->identity, m_target.participantMeta, m_roomMeta)) {
    case RightsChoice::none:
        return;
    case RightsChoice::takeAway:
        // The last value goes with the role held now, not the one wanted: true when taking rights
        // away, false when assigning them below.
        send(models::moderator_event::ToggleModerator{participant, m_roomMeta, true});
        return;
    case RightsChoice::confirmAssign:
        // The question may be answered after the card is gone, so the card is held by a QPointer
        // and a late answer does nothing. Participant and metadata are read from the card at the
        // answer, so they include updates that came meanwhile.
        confirmAssignModerator(this, m_target.participantMeta,
                               [card = QPointer(this)](std::optional<bool> assign) {
                                   if (card && assign.value_or(false))
                                       card->send(models::moderator_event::ToggleModerator{
                                           card->m_target.participant, card->m_roomMeta, false});
                               });
        return;
    }
}

void ParticipantMenuWidget::block()
{
    confirmBlockParticipant(this, m_target.participantMeta, [card = QPointer(this)] {
        if (!card)
            return;
        // The room is looked up once the question is answered, not when it is opened, as the state
        // may have moved on. If no target is found the room id is empty, and blockParticipant()
        // then does nothing.
        const auto target = moderationTargetOf(meetingRoomsOf(card->m_services.meeting->state()),
                                               card->m_target.participant.get());
        blockParticipant(card, *card->m_services.moderation, target ? target->roomId : QString(),
                         card->m_target);
    });
}

void ParticipantMenuWidget::send(const std::optional<models::ModeratorEvent> &event)
{
    if (event && m_services.moderation)
        m_services.moderation->add(*event);
}

ParticipantMenuWidget *showParticipantMenu(QWidget *parent,
                                           const models::ParticipantWithMeta &participant,
                                           const models::RoomMeta &roomMeta,
                                           ParticipantCardServices services)
{
    // The card relies on all three later on, so it is not made without them and the caller gets
    // null.
    if (!participant.participant || !services.meeting || !services.moderation)
        return nullptr;
    auto *card = new ParticipantMenuWidget(participant, roomMeta, services);
    // The veil exists only as the result of showing the card, so it is handed over afterwards. A
    // dismissal by the barrier goes through closeCard() too.
    card->setModal(ui::showAdaptiveModal(parent, card, [card] { card->closeCard(); },
                                         {.transparentBarrier = true}));
    return card;
}

} // namespace kelvara::room
