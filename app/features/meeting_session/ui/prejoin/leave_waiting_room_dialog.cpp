#include "features/meeting_session/ui/prejoin/leave_waiting_room_dialog.h"

#include "core/texts/localization_scope.h"
#include "ui_kit/dialogs/exit_question.h"

using namespace Qt::StringLiterals;

namespace kelvara::room {

ui::ExitQuestion *openLeaveWaitingRoomDialog(QWidget *window, std::function<void(bool)> answered)
{
    // The non-breaking spaces keep the short words with the ones after them.
    const ui::ExitQuestion::Texts texts{
        localized(window, u"Вы хотите выйти из\u00A0комнаты ожидания?"_s,
                  u"Do you want to leave\u00A0the waiting room?"_s),
        localized(window,
                  u"Ваш запрос исчезнет из списка организатора —  если\u00A0решите вернуться, "
                  u"нужно будет подключаться повторно к встрече"_s,
                  u"Your request will disappear from the host's list — if\u00A0you decide to "
                  u"return, you will need to reconnect to the meeting"_s),
        localized(window, u"Выйти"_s, u"Leave"_s),
        localized(window, u"Нет, я передумал"_s, u"No, I changed my mind"_s)};
    auto *dialog = new ui::ExitQuestion(window, texts, std::move(answered));
    dialog->setObjectName(u"leaveWaitingRoomDialog"_s);
    return dialog;
}

} // namespace kelvara::room
