#include "features/participants/ui/breakout/session_room_dialogs.h"

#include "core/texts/localization_scope.h"
#include "ui_kit/dialogs/exit_question.h"

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

ui::ExitQuestion *openQuestion(QWidget *host, const QString &name,
                               const ui::ExitQuestion::Texts &texts,
                               std::function<void(bool)> answered)
{
    auto *dialog = new ui::ExitQuestion(host, texts, std::move(answered));
    dialog->setObjectName(name);
    return dialog;
}

} // namespace

ui::ExitQuestion *openResetDistributionDialog(QWidget *host, std::function<void(bool)> answered)
{
    const ui::ExitQuestion::Texts texts{
        localized(host, u"Вы действительно хотите сбросить распределение?"_s,
                  u"Are you sure you want to reset the distribution?"_s),
        {},
        localized(host, u"Сбросить"_s, u"Reset"_s),
        localized(host, u"Оставить"_s, u"Keep"_s)};
    return openQuestion(host, u"resetDistributionDialog"_s, texts, std::move(answered));
}

ui::ExitQuestion *openCloseSessionRoomsDialog(QWidget *host, std::function<void(bool)> answered)
{
    const ui::ExitQuestion::Texts texts{
        localized(host, u"Вы хотите закрыть сессионные комнаты?"_s,
                  u"Do you want to close session rooms?"_s),
        localized(host, u"Все участники будут перенаправлены в общий зал"_s,
                  u"All participants will be redirected to the common room"_s),
        localized(host, u"Закрыть залы"_s, u"Close the halls"_s),
        localized(host, u"Оставить"_s, u"Keep"_s)};
    return openQuestion(host, u"closeSessionRoomsDialog"_s, texts, std::move(answered));
}

} // namespace kelvara::room
