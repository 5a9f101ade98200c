#include "features/meeting_session/ui/prejoin/leave_waiting_room_dialog.h"

#include "ui_kit/dialogs/exit_question.h"

using namespace Qt::StringLiterals;

namespace kelvara::room {

ui::ExitQuestion *openLeaveWaitingRoomDialog(QWidget *window, std::function<void(bool)> answered)
{
    // The non-breaking spaces keep the short words with the ones after them.
    const ui::ExitQuestion::Texts texts{
        u"Вы хотите выйти из\u00A0комнаты ожидания?"_s,
        u"Do you want to leave\u00A0the waiting room?"_s,
        u"Ваш запрос исчезнет из списка организатора —  если\u00A0решите вернуться, нужно будет "
        u"подключаться повторно к встрече"_s,
        u"Your request will disappear from the host's list — if\u00A0you decide to return, you "
        u"will need to reconnect to the meeting"_s,
        u"Выйти"_s,
        u"Leave"_s,
        u"Нет, я передумал"_s,
        u"No, I changed my mind"_s};
    auto *dialog = new ui::ExitQuestion(window, texts, std::move(answered));
    dialog->setObjectName(u"leaveWaitingRoomDialog"_s);
    return dialog;
}

} // namespace kelvara::room
