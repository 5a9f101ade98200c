#pragma once

#include "models/profile/user_info_model.h"

#include "kelvara/v1/auth_service.pb.h"

#include <QDateTime>

namespace kelvara::protocol {

// AuthService's user reply as the stored user. A photo address gets the read time appended
// so that a changed photo is not taken from an image cache; a reply without one has none.
models::UserInfoModel userFromReply(const kelvara::v1::GetUserInfoResponse &reply,
                                    qint64 nowMs = QDateTime::currentMSecsSinceEpoch());

} // namespace kelvara::protocol
