/*
 * Fills the shared exit question with the waiting room's texts and hands the caller's answer
 * callback on to it.
 */
#include "features/meeting_session/ui/prejoin/leave_waiting_room_dialog.h"

#include "core/texts/texts_table.h"
#include "features/meeting_session/domain/meeting_session_texts.h"
#include "ui_kit/dialogs/exit_question.h"

using namespace Qt::StringLiterals;

namespace kelvara::room {

ui::ExitQuestion *openLeaveWaitingRoomDialog(QWidget *window, std::function<void(bool)> answered)
{
    const auto &texts = textsOf<MeetingSessionTexts>(window);
    // The order of the texts counts: question, warning, the label for leaving, then the label for
    // staying. They are read once, at opening.
    auto *dialog =
        new ui::ExitQuestion(window,
                             {texts.leaveWaitingRoomQuestion, texts.leaveWaitingRoomWarning,
                              texts.leaveWaitingRoom, texts.stayInWaitingRoom},
                             std::move(answered));
    dialog->setObjectName(u"leaveWaitingRoomDialog"_s);
    return dialog;
}

} // namespace kelvara::room
