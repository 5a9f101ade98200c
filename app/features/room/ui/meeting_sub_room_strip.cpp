/*
 * Shows one of two rows on a rounded bar, or hides the bar when neither applies. showState takes
 * the meeting state, picks the row, sets the buttons' busy and active marks, and stores the two
 * values the wording depends on. applyTexts builds the texts from those stored values, after a
 * change in either of them or in the language. Taps go straight to the callbacks given to the
 * constructor; the strip changes no meeting state itself and shows a result when showState is
 * called again.
 */
#include "features/room/ui/meeting_sub_room_strip.h"

#include "core/texts/localization_scope.h"
#include "features/room/domain/meeting_state_accessors.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/priority_button.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

// Shared by Accept and Decline, so the pair stays equal in width whatever the language makes of
// their labels.
constexpr int kButtonWidth = 158;

ui::PriorityButton *button(const QString &name, ui::PriorityButtonStyle style,
                           std::function<void()> tap, QWidget *parent)
{
    auto *made = new ui::PriorityButton({}, ui::PriorityButtonSize::medium, style, parent);
    made->setObjectName(name);
    made->setOnTap(std::move(tap));
    return made;
}

ui::KitLabel *text(QWidget *parent)
{
    auto *label = new ui::KitLabel(
        {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium16; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, parent);
    label->setMaxLines(2);
    return label;
}

} // namespace

// Members are initialised in the order the class declares them, so m_invite and m_inside must stay
// declared ahead of the labels and buttons that take them as parent.
MeetingSubRoomStrip::MeetingSubRoomStrip(Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_invite(new QWidget(this))
    , m_inviteText(text(m_invite))
    , m_accept(button(u"acceptSubRoomInvite"_s, ui::PriorityButtonStyle::primary,
                      std::move(actions.accept), m_invite))
    , m_reject(button(u"rejectSubRoomInvite"_s, ui::PriorityButtonStyle::primaryInvert,
                      std::move(actions.reject), m_invite))
    , m_inside(new QWidget(this))
    , m_roomTitle(text(m_inside))
    , m_return(button(u"returnToMainRoom"_s, ui::PriorityButtonStyle::primaryInvert,
                      std::move(actions.returnToMainRoom), m_inside))
    , m_callModerator(button(u"callModerator"_s, ui::PriorityButtonStyle::primaryInvert,
                             std::move(actions.callModerator), m_inside))
{
    setObjectName(u"subRoomStrip"_s);
    m_invite->setObjectName(u"subRoomInvite"_s);
    m_accept->setButtonWidth(kButtonWidth);
    m_reject->setButtonWidth(kButtonWidth);
    m_return->setIconAsset(u"assets/new_icons/size24/ic_person_head_crop_doubled.svg"_s);
    m_callModerator->setIconAsset(u"assets/new_icons/size24/ic_megaphone.svg"_s);
    auto *invite = new QHBoxLayout(m_invite);
    invite->setContentsMargins(0, 0, 0, 0);
    invite->setSpacing(12);
    invite->addWidget(m_inviteText, 1);
    // Adds to the layout's own spacing: the text ends 12 + 4 = 16 before Accept, while the two
    // buttons stand 12 apart.
    invite->addSpacing(4);
    invite->addWidget(m_accept);
    invite->addWidget(m_reject);
    auto *inside = new QHBoxLayout(m_inside);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->setSpacing(12);
    inside->addWidget(m_roomTitle, 1);
    inside->addWidget(m_return);
    inside->addWidget(m_callModerator);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 12, 12, 12);
    row->addWidget(m_invite);
    row->addWidget(m_inside);
    setMaximumWidth(760);
    onLanguageChange(this, [this] { applyTexts(); });
    // Runs a default state through the usual path, so visibility follows the same rules before the
    // first real state arrives.
    showState({});
}

void MeetingSubRoomStrip::showState(const models::RoomNewState &state)
{
    const models::ParticipantMeta &meta = localParticipantMetaOf(state);
    const bool inside = bool(state.stateSubRoom);
    // Being inside wins over an invitation that is still set, so the two rows are never shown
    // together.
    const bool invited = meta.invitedToSubRoom && !inside;
    const bool moderator = isModerator(meta);
    QString subRoomTitle = inside ? currentRoomMeta(state).title : QString();
    // Compared before the fields are overwritten below. States that change neither value leave the
    // texts alone.
    const bool textsChanged = moderator != m_moderator || subRoomTitle != m_subRoomTitle;
    m_moderator = moderator;
    m_subRoomTitle = std::move(subRoomTitle);
    m_invite->setVisible(invited);
    m_inside->setVisible(inside);
    m_return->setBusyState(isLoading(state.moveBetweenRoomsStatus));
    m_callModerator->setBusyState(isLoading(state.callModeratorStatus));
    m_callModerator->setActive(meta.isModeratorCalled);
    setVisible(invited || inside);
    if (textsChanged)
        applyTexts();
}

// Reads m_moderator and m_subRoomTitle rather than a state, so a language change can call it at
// any time; showState must store both before calling it.
void MeetingSubRoomStrip::applyTexts()
{
    // A no-break space keeps the last two words together.
    m_inviteText->setText(
        m_moderator ? localized(this, u"Принять приглашение в\u00A0сессионную комнату"_s,
                                u"Accept an invitation to the\u00A0session room"_s)
                    : localized(this, u"Модератор приглашает вас в\u00A0сессионную комнату"_s,
                                u"The moderator invites you to the\u00A0breakout room"_s));
    m_accept->setLabel(localized(this, u"Принять"_s, u"Accept"_s));
    m_reject->setLabel(localized(this, u"Отклонить"_s, u"Decline"_s));
    // Inside a session room whose metadata has no title, the general name stands in for it.
    m_roomTitle->setText(m_subRoomTitle.isEmpty()
                             ? localized(this, u"Сессионная комната"_s, u"Session room"_s)
                             : m_subRoomTitle);
    m_return->setLabel(localized(this, u"Общий зал"_s, u"Main hall"_s));
    m_callModerator->setLabel(localized(this, u"Позвать модератора"_s, u"Call a moderator"_s));
}

// The corners outside the rounded shape stay unpainted and show what lies behind. The colour is
// looked up at each paint, so a repaint is enough to pick up a new one.
void MeetingSubRoomStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 20, 20);
    painter.fillPath(shape, ui::appUiColorsOf(this).backgroundRaised);
}

} // namespace kelvara::room
