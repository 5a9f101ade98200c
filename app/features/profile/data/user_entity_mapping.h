#pragma once

#include "models/profile/user_entity.h"
#include "models/profile/user_info_model.h"

namespace kelvara::profile {

// The stored user as the screens show it; the birth date is read as "yyyy-MM-dd".
[[nodiscard]] models::UserEntity toUserEntity(const models::UserInfoModel &model);
// Back to the stored form; absent texts stay empty texts.
[[nodiscard]] models::UserInfoModel toUserInfoModel(const models::UserEntity &entity);

} // namespace kelvara::profile
