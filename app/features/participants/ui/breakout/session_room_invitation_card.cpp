/*
 * Draws the invitation card and turns its two buttons into accept and reject events on the meeting
 * holder. The message depends on the language and on whether the local participant is a moderator,
 * so applyTexts serves both changes. The direction of the buttons depends on the card's width
 * alone and is checked again on each resize. An answer only sends an event; the card does not
 * close itself.
 */
#include "features/participants/ui/breakout/session_room_invitation_card.h"

#include "core/texts/texts_table.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/participants/domain/participants_texts.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

namespace event = models::meeting_room_event;

constexpr int kPadding = 16;
constexpr int kGap = 12;

ui::PriorityButton *answerButton(const QString &name, ui::PriorityButtonStyle style,
                                 QWidget *parent)
{
    auto *made = new ui::PriorityButton({}, ui::PriorityButtonSize::medium, style, parent);
    made->setObjectName(name);
    // One width for both buttons keeps their edges in line when they are stacked, whatever the
    // length of the labels.
    made->setButtonWidth(SessionRoomInvitationCard::kButtonWidth);
    return made;
}

} // namespace

SessionRoomInvitationCard::SessionRoomInvitationCard(MeetingRoomHolder &meeting, QWidget *parent)
    : QWidget(parent)
    , m_meeting(meeting)
    , m_text(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium16; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, this))
    , m_accept(answerButton(u"acceptSubRoomInvite"_s, ui::PriorityButtonStyle::primary, this))
    , m_decline(
          answerButton(u"rejectSubRoomInvite"_s, ui::PriorityButtonStyle::primaryInvert, this))
    , m_buttons(new QBoxLayout(QBoxLayout::LeftToRight))
{
    setObjectName(u"subRoomInvite"_s);
    m_text->setObjectName(u"subRoomInviteText"_s);
    m_text->setMaxLines(3);
    m_accept->setOnTap([this] {
        // The status is read at the moment of the tap, so a second tap is dropped once the first
        // has put the request into loading. Decline has no such condition.
        if (!isLoading(m_meeting.state().requests.moveBetweenRooms))
            m_meeting.add(event::AcceptSubRoomInvite{});
    });
    m_decline->setOnTap([this] { m_meeting.add(event::RejectSubRoomInvite{}); });
    m_buttons->setSpacing(kGap);
    m_buttons->addWidget(m_accept);
    m_buttons->addWidget(m_decline);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kPadding + 4, kPadding, kPadding, kPadding);
    row->setSpacing(16);
    row->addWidget(m_text, 1, Qt::AlignVCenter);
    // m_buttons was created without a parent; this hands it to the row, while the two buttons
    // already belong to the card.
    row->addLayout(m_buttons);
    onLanguageChange(this, [this] { applyTexts(); });
    m_meeting.watch(
        this,
        [](const models::RoomNewState &state) {
            return isModerator(localParticipantMetaOf(state));
        },
        [this](bool moderator) {
            // The new role is stored before applyTexts reads it, and the old one decides whether
            // there is work. Starting from false, a first false changes nothing and a first true
            // switches the message.
            if (std::exchange(m_moderator, moderator) != moderator)
                applyTexts();
        });
}

bool SessionRoomInvitationCard::buttonsStacked() const
{
    return m_buttons->direction() == QBoxLayout::TopToBottom;
}

QString SessionRoomInvitationCard::message() const
{
    return m_text->text();
}

void SessionRoomInvitationCard::applyTexts()
{
    // A no-break space keeps the last two words together.
    const ParticipantsTexts &texts = textsOf<ParticipantsTexts>(this);
    m_text->setText(m_moderator ? texts.invitationToModerator : texts.invitationToParticipant);
    m_accept->setLabel(texts.acceptInvitation);
    m_decline->setLabel(texts.declineInvitation);
}

void SessionRoomInvitationCard::arrangeButtons()
{
    // The limit itself still stacks: 560 gives a column, 561 a row.
    const auto direction =
        width() > kStackedUpTo ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // Work is done only on a flip. Stacking changes the height and may bring another resize; at
    // the same width that one stops here.
    if (direction == m_buttons->direction())
        return;
    m_buttons->setDirection(direction);
    layout()->activate(); // now, for the paint that follows this resize
    // The size hint differs between the two arrangements, so the parent's layout has to ask for it
    // again.
    updateGeometry();
}

void SessionRoomInvitationCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrangeButtons();
}

void SessionRoomInvitationCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The corners outside this shape are left unpainted, so what lies behind the card shows there.
    // The colour is looked up on each paint, which lets a repaint pick up a changed theme.
    shape.addRoundedRect(QRectF(rect()), 20, 20);
    painter.fillPath(shape, ui::appUiColorsOf(this).backgroundRaised);
}

} // namespace kelvara::room
