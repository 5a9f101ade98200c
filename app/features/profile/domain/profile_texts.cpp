#include "features/profile/domain/profile_texts.h"

using namespace Qt::StringLiterals;

namespace kelvara::profile {

const ProfileTexts ProfileTexts::russian{
    .logout = u"Выйти"_s,
    .guest = u"Гость"_s,
    .unknownUser = u"Неизвестно"_s,
    .enterYourName = u"Введите ваше имя"_s,
    .nameLength = u"От 2 до 50 символов"_s,
    .nameTooShort = u"Имя не может быть короче двух символов"_s,
    .rememberName = u"Запомнить имя для будущих встреч"_s,
    .yourData = u"Ваши данные"_s,
    .save = u"Сохранить"_s,
    .updatePhoto = u"Обновить фото"_s,
    .deleteAction = u"Удалить"_s,
    .deleteProfile = u"Удалить профиль"_s,
    .lastNameLabel = u"Фамилия"_s,
    .lastNameHint = u"Введите фамилию"_s,
    .firstNameLabel = u"Имя"_s,
    .firstNameHint = u"Введите ваше имя"_s,
    .middleNameLabel = u"Отчество"_s,
    .middleNameHint = u"Введите отчество"_s,
    .contactsLabel = u"Контакты"_s,
    .emailHint = u"E-mail"_s,
    .deleteProfileQuestion = u"Удалить профиль?"_s,
    .deleteProfileWarning = u"Чтобы вернуться, аккаунт придётся создавать заново"_s,
    .doNotDelete = u"Не удалять"_s,
    .logOutQuestion = u"Выйти из профиля?"_s,
    .logOutSure = u"Вы действительно хотите выйти из своего профиля?"_s,
    .leave = u"Выйти"_s,
    .changedMyMind = u"Нет, я передумал"_s,
};

const ProfileTexts ProfileTexts::english{
    .logout = u"Logout"_s,
    .guest = u"Guest"_s,
    // Shown in Russian in every language.
    .unknownUser = u"Неизвестно"_s,
    .enterYourName = u"Enter your name"_s,
    .nameLength = u"From 2 to 50 characters"_s,
    .nameTooShort = u"The name cannot be shorter than two characters"_s,
    .rememberName = u"Remember the name for future meetings"_s,
    .yourData = u"Your Data"_s,
    .save = u"Save"_s,
    .updatePhoto = u"Update Photo"_s,
    .deleteAction = u"Delete"_s,
    .deleteProfile = u"Delete profile"_s,
    .lastNameLabel = u"Last Name"_s,
    .lastNameHint = u"Enter your last name"_s,
    .firstNameLabel = u"First Name"_s,
    .firstNameHint = u"Enter your first name"_s,
    .middleNameLabel = u"Middle Name"_s,
    .middleNameHint = u"Enter your middle name"_s,
    .contactsLabel = u"Contacts"_s,
    .emailHint = u"E-mail"_s,
    .deleteProfileQuestion = u"Delete profile?"_s,
    .deleteProfileWarning = u"To return, you will have to create an account again"_s,
    .doNotDelete = u"Do not delete"_s,
    .logOutQuestion = u"Log out?"_s,
    .logOutSure = u"Are you sure you want to log out of your profile?"_s,
    .leave = u"Leave"_s,
    .changedMyMind = u"No, I changed my mind"_s,
};

} // namespace kelvara::profile
