#pragma once

#include "models/profile/user_info_model.h"
#include "protocol/grpc/wire.h"

#include <QDateTime>

namespace kelvara::auth {

// AuthService's user reply as the stored user. A photo address gets the current
// time appended so that a changed photo is not taken from an image cache.
models::UserInfoModel userFromReply(const protocol::wire::GetUserInfoResponse &reply,
                                    qint64 nowMs = QDateTime::currentMSecsSinceEpoch());

} // namespace kelvara::auth
