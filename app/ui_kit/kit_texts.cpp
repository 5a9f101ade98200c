/*
 * Fills the two constant tables of the kit's texts, one for Russian and one for English, naming
 * the same fields in the same order.
 */
#include "ui_kit/kit_texts.h"

using namespace Qt::StringLiterals;

namespace kelvara::ui {

// Designated initialisers must follow the order in which the struct declares its fields. A field
// left out still compiles and is an empty string, so a new text has to be added to both tables by
// hand.
const KitTexts KitTexts::russian{
    .back = u"Назад"_s,
    .close = u"Закрыть"_s,
    .retry = u"Повторить"_s,
    .error = u"Ошибка"_s,
    .notNow = u"Не сейчас"_s,
    .settings = u"Настройки"_s,
    .quitTitle = u"Выход из приложения"_s,
    .quitSubtitle = u"Вы уверены, что хотите покинуть приложение?"_s,
    .quit = u"Выход из приложения"_s,
    .stay = u"Назад, я передумал"_s,
    .notReadyTitle = u"Этот раздел ещё не готов"_s,
    .notReadyBody = u"Он появится в одной из следующих версий Kelvara."_s,
    .versionPrefix = u"Версия "_s,
    .officialApp = u"Официальное приложение компании"_s,
    .textCopied = u"Текст скопирован в буфер обмена"_s,
    .timeOk = u"ОК"_s,
    .timeCancel = u"Отмена"_s,
};

// The space that ends versionPrefix is part of the text, as in the Russian table.
const KitTexts KitTexts::english{
    .back = u"Back"_s,
    .close = u"Close"_s,
    .retry = u"Retry"_s,
    .error = u"Error"_s,
    .notNow = u"Not now"_s,
    .settings = u"Settings"_s,
    .quitTitle = u"Exit the app"_s,
    .quitSubtitle = u"Are you sure you want to leave the application?"_s,
    .quit = u"Exit the app"_s,
    .stay = u"Back, I changed my mind"_s,
    .notReadyTitle = u"This part is not ready yet"_s,
    .notReadyBody = u"It will appear in one of the next versions of Kelvara."_s,
    .versionPrefix = u"Version "_s,
    .officialApp = u"Company official app"_s,
    .textCopied = u"Text copied to clipboard"_s,
    .timeOk = u"OK"_s,
    .timeCancel = u"Cancel"_s,
};

} // namespace kelvara::ui
