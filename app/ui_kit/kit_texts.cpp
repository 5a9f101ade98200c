#include "ui_kit/kit_texts.h"

using namespace Qt::StringLiterals;

namespace kelvara::ui {

const KitTexts KitTexts::russian{
    .back = u"Назад"_s,
    .close = u"Закрыть"_s,
    .retry = u"Повторить"_s,
    .error = u"Ошибка"_s,
    .notNow = u"Не сейчас"_s,
    .settings = u"Настройки"_s,
    .quitTitle = u"Выйти из Kelvara?"_s,
    .quitSubtitle = u"Приложение закроется."_s,
    .quit = u"Выйти"_s,
    .stay = u"Остаться"_s,
    .notReadyTitle = u"Этот раздел ещё не готов"_s,
    .notReadyBody = u"Он появится в одной из следующих версий Kelvara."_s,
    .versionPrefix = u"Версия "_s,
    .officialApp = u"Официальное приложение компании"_s,
    .textCopied = u"Текст скопирован в буфер обмена"_s,
    .timeOk = u"ОК"_s,
    .timeCancel = u"Отмена"_s,
};

const KitTexts KitTexts::english{
    .back = u"Back"_s,
    .close = u"Close"_s,
    .retry = u"Retry"_s,
    .error = u"Error"_s,
    .notNow = u"Not now"_s,
    .settings = u"Settings"_s,
    .quitTitle = u"Quit Kelvara?"_s,
    .quitSubtitle = u"The application will close."_s,
    .quit = u"Quit"_s,
    .stay = u"Stay"_s,
    .notReadyTitle = u"This part is not ready yet"_s,
    .notReadyBody = u"It will appear in one of the next versions of Kelvara."_s,
    .versionPrefix = u"Version "_s,
    .officialApp = u"Company official app"_s,
    .textCopied = u"Text copied to clipboard"_s,
    .timeOk = u"OK"_s,
    .timeCancel = u"Cancel"_s,
};

} // namespace kelvara::ui
