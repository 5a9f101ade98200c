/*
 * Builds the share dialog and opens it in an adaptive modal. openMeetingShareDialog makes the
 * dialog first, then the veil that carries it, and hands the veil back through setVeil, because
 * "Done" closes the dialog by dismissing that veil. Until setVeil has run, a tap on "Done" does
 * nothing.
 */
#include "features/meeting_screen/ui/handset/meeting_share_dialog.h"

#include "core/texts/texts_table.h"
#include "features/meeting_screen/domain/handset_texts.h"
#include "features/meeting_screen/ui/stage/meeting_invitation_card.h"
#include "ui_kit/controls/buttons/kit_buttons.h"
#include "ui_kit/dialogs/adaptive_modal.h"
#include "ui_kit/dialogs/dialog_veil.h"

#include <QPointer>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace kelvara::room {

MeetingShareDialog::MeetingShareDialog(QString mainUrl, const QString &roomId, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"meetingShareDialog"_s);
    setMaximumWidth(kMaxWidth);
    // Maximum makes the size hint the upper limit of the height, so the column is not stretched
    // when the modal has room to spare.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *invitation = new MeetingInvitationCard(std::move(mainUrl), this,
                                                 MeetingInvitationCard::Arrangement::stacked);
    invitation->setRoomId(roomId);
    auto *done =
        new ui::KitButton(ui::KitButtonKind::secondary, {}, ui::KitButtonScale::middle, this);
    done->setObjectName(u"meetingShareDone"_s);
    done->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    localizeText(done, &ui::KitButton::setLabel, &HandsetTexts::done);
    done->setOnTap([this] {
        if (m_veil)
            m_veil->dismiss();
    });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(16);
    column->addWidget(invitation);
    column->addWidget(done);
}

ui::DialogVeil *openMeetingShareDialog(QWidget *context, QString mainUrl, const QString &roomId)
{
    auto *dialog = new MeetingShareDialog(std::move(mainUrl), roomId);
    // The dismiss callback is needed before showAdaptiveModal has returned the veil, so both share
    // this holder, which is filled afterwards. QPointer turns null once the veil is destroyed, and
    // a late call then does nothing.
    auto shown = std::make_shared<QPointer<ui::DialogVeil>>();
    *shown = ui::showAdaptiveModal(context, dialog, [shown] {
        if (*shown)
            (*shown)->dismiss();
    });
    dialog->setVeil(*shown);
    return *shown;
}

} // namespace kelvara::room
