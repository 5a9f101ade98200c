#include "composition/composition_texts.h"

using namespace Qt::StringLiterals;

namespace kelvara::composition {

const CompositionTexts CompositionTexts::russian{
    .backgroundSelection = u"Выбор фона"_s,
    .releaseNotesTitle = u"Обновление %1"_s,
    .newFeatures = u"Новый функционал"_s,
    .bugFixes = u"Исправили ошибки"_s,
    .generalImprovements = u"Общие доработки"_s,
    .goToMainPage = u"Перейти на главную"_s,
    .profileUpdated = u"Профиль обновлён"_s,
    .profileSaved = u"Данные профиля успешно сохранены"_s,
    .settingsNotKept =
        u"Настройки не удастся сохранить: папка данных приложения недоступна для записи"_s,
    .keychainUnavailable =
        u"Хранилище ключей недоступно: при следующем запуске нужно будет войти снова"_s,
    .meetingSettingsChanged = u"Настройки встречи изменены"_s,
    .meetingSettingsChangedText = u"Модератор изменил настройки встречи. Для продолжения участия "
                                  u"необходимо пройти авторизацию."_s,
    .logIn = u"Авторизоваться"_s,
    .couldNotStart = u"Не удалось запустить Kelvara (%1)."_s,
    .qualityNotApplied = u"Не удалось изменить качество видео камеры"_s,
    .sharedFileShown = u"Файл сохранён и открыт в файловом менеджере"_s,
    .sharedTextCopied = u"Ссылка скопирована"_s,
};

const CompositionTexts CompositionTexts::english{
    .backgroundSelection = u"Background selection"_s,
    .releaseNotesTitle = u"Update %1"_s,
    .newFeatures = u"New features"_s,
    .bugFixes = u"Bug fixes"_s,
    .generalImprovements = u"General improvements"_s,
    .goToMainPage = u"Go to Main page"_s,
    .profileUpdated = u"Profile Updated"_s,
    .profileSaved = u"Profile details have been successfully saved"_s,
    .settingsNotKept =
        u"Settings will not be kept: the application data folder cannot be written"_s,
    .keychainUnavailable =
        u"The keychain is unavailable: you will have to sign in again next time"_s,
    .meetingSettingsChanged = u"Meeting settings changed"_s,
    .meetingSettingsChangedText = u"The moderator has changed the meeting settings. To continue "
                                  u"participating, you need to log in."_s,
    .logIn = u"Log in"_s,
    .couldNotStart = u"Kelvara could not start (%1)."_s,
    .qualityNotApplied = u"The camera's video quality could not be changed"_s,
    .sharedFileShown = u"The file is saved and shown in the file manager"_s,
    .sharedTextCopied = u"Link copied"_s,
};

} // namespace kelvara::composition
