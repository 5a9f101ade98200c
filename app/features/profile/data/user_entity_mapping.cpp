#include "features/profile/data/user_entity_mapping.h"

using namespace Qt::StringLiterals;

namespace kelvara::profile {

models::UserEntity toUserEntity(const models::UserInfoModel &model)
{
    models::UserEntity entity;
    entity.userId = model.userId;
    entity.displayedName = model.displayedName;
    entity.avatarUrl = model.avatarUrl.value_or(QString());
    entity.firstName = model.firstName.value_or(QString());
    entity.lastName = model.lastName.value_or(QString());
    entity.phoneNumber = model.phoneNumber.value_or(QString());
    entity.email = model.email.value_or(QString());
    if (model.birthDate) {
        const QDate date = QDate::fromString(model.birthDate->left(10), u"yyyy-MM-dd"_s);
        if (date.isValid())
            entity.birthDate = date;
    }
    entity.statusText = model.statusText.value_or(QString());
    entity.employeeId = model.employeeId;
    entity.gender = model.gender.value_or(models::Gender::unspecified);
    entity.patronymic = model.patronymic.value_or(QString());
    entity.emailNotification = model.emailNotification.value_or(false);
    return entity;
}

models::UserInfoModel toUserInfoModel(const models::UserEntity &entity)
{
    models::UserInfoModel model;
    model.userId = entity.userId;
    model.displayedName = entity.displayedName;
    model.avatarUrl = entity.avatarUrl;
    model.firstName = entity.firstName;
    model.lastName = entity.lastName;
    model.phoneNumber = entity.phoneNumber;
    model.email = entity.email;
    if (entity.birthDate)
        model.birthDate = entity.birthDate->toString(Qt::ISODate);
    model.statusText = entity.statusText;
    model.employeeId = entity.employeeId;
    model.gender = entity.gender;
    model.patronymic = entity.patronymic;
    model.emailNotification = entity.emailNotification;
    return model;
}

} // namespace kelvara::profile
