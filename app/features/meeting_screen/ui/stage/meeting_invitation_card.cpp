/*
 * Builds the card that offers the meeting's link and code for copying, and paints its rounded
 * background. setRoomId supplies the id that the label and both copy buttons work with, so it has
 * to be called before they are of use. The constructor makes the same controls for either
 * arrangement and differs only in how it lays them out.
 */
#include "features/meeting_screen/ui/stage/meeting_invitation_card.h"

#include "core/texts/texts_table.h"
#include "features/meeting_screen/domain/meeting_screen_texts.h"
#include "features/meeting_session/ui/copy_room_link.h"
#include "features/meeting_session/ui/in_meeting_notice_stack.h"
#include "features/meeting_session/ui/in_meeting_notices.h"
#include "ui_kit/controls/buttons/kit_buttons.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

constexpr qreal kRadius = 16;

} // namespace

MeetingInvitationCard::MeetingInvitationCard(QString mainUrl, QWidget *parent,
                                             Arrangement arrangement)
    : QWidget(parent)
    , m_mainUrl(std::move(mainUrl))
    , m_code(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular14Tall; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; }, this))
{
    setObjectName(u"invitationCard"_s);
    auto *title = new ui::KitLabel(
        {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium16; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, this);
    localizeText(title, &ui::KitLabel::setText, &MeetingScreenTexts::inviteBySendingLink);
    auto *copyLink =
        new ui::KitButton(ui::KitButtonKind::accent, {}, ui::KitButtonScale::small, this);
    copyLink->setObjectName(u"copyInvitationLink"_s);
    localizeText(copyLink, &ui::KitButton::setLabel, &MeetingScreenTexts::copyLink);
    // The room id is read at the tap, so the link is for the room set last, not the one known when
    // the button was made.
    copyLink->setOnTap([this] { copyRoomLink(this, m_mainUrl, m_roomId); });
    auto *copyCode = ui::PriorityButton::iconOnly(u"assets/new_icons/size20/ic_copy.svg"_s,
                                                  ui::PriorityButtonSize::small,
                                                  ui::PriorityButtonStyle::secondary, this);
    copyCode->setObjectName(u"copyMeetingCode"_s);
    copyCode->setOnTap([this] { copyMeetingCode(); });
    // The label joins a translated word and the id in one string, so a new language means building
    // it again from the id already held.
    onLanguageChange(this, [this] { setRoomId(m_roomId); });

    auto *code = new QHBoxLayout;
    code->setSpacing(4);
    code->addWidget(m_code);
    code->addWidget(copyCode);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(12);
    if (arrangement == Arrangement::stacked) {
        // With Maximum the size hint is the upper limit, so the card does not stretch to fill a
        // tall dialog.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        copyLink->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The stretch takes the spare width and keeps the code and its button together at the
        // leading edge.
        code->addStretch(1);
        column->addWidget(title);
        column->addWidget(copyLink);
        column->addLayout(code);
        return;
    }
    column->addWidget(title, 0, Qt::AlignHCenter);
    auto *actions = new QHBoxLayout;
    actions->setSpacing(16);
    actions->addWidget(copyLink);
    actions->addLayout(code);
    column->addLayout(actions);
}

void MeetingInvitationCard::setRoomId(const QString &roomId)
{
    m_roomId = roomId;
    // If the translated word is "Code" and the id is 12, the label reads "Code: 12"; m_roomId
    // keeps the bare 12 for copying.
    m_code->setText(textsOf<MeetingScreenTexts>(this).meetingCode + u": "_s + roomId);
}

void MeetingInvitationCard::copyMeetingCode()
{
    // Only the id is copied, without the word shown before it.
    QGuiApplication::clipboard()->setText(m_roomId);
    InMeetingNoticeStack::of(this).show(meetingCodeCopiedNotice(languageOf(this)));
}

void MeetingInvitationCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    // The colour is looked up at each paint, so a changed theme shows with the next repaint. The
    // corners outside the path are left unpainted.
    painter.fillPath(shape, ui::appUiColorsOf(this).cardBackground);
}

} // namespace kelvara::room
