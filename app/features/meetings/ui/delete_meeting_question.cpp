/*
 * Shows a delete question over the window of the given widget and passes on only a yes.
 */
#include "features/meetings/ui/delete_meeting_question.h"

#include "core/texts/texts_table.h"
#include "features/meetings/domain/meeting_lists_texts.h"
#include "ui_kit/dialogs/exit_question.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace kelvara::meetings {

void askToDeleteMeeting(QWidget *context, std::function<void()> confirmed)
{
    const MeetingListsTexts &texts = textsOf<MeetingListsTexts>(context);
    // The question is tied to the window, which can outlive context, for instance when a list is
    // rebuilt. The QPointer is therefore tested when the answer comes, not when the question is
    // asked.
    auto *question = new ui::ExitQuestion(
        context->window(), {texts.deleteQuestion, {}, texts.deleteConfirm, texts.deleteKeep},
        [alive = QPointer(context), confirmed = std::move(confirmed)](bool yes) {
            if (yes && alive)
                confirmed();
        });
    question->setObjectName(u"deleteMeetingQuestion"_s);
}

} // namespace kelvara::meetings
