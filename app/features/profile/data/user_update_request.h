#pragma once

#include "features/profile/domain/edit_profile_params.h"
#include "models/profile/user_info_model.h"
#include "protocol/grpc/wire.h"

#include <QDateTime>

namespace kelvara::profile {

// AuthService's user reply as the stored user. A photo address gets the read time appended
// so that a changed photo is not taken from an image cache.
models::UserInfoModel userFromReply(const protocol::wire::GetUserInfoResponse &reply,
                                    qint64 nowMs = QDateTime::currentMSecsSinceEpoch());
// The entered name goes into both name fields; phone and status text are never sent.
protocol::wire::UpdateUserInfoRequest updateRequestOf(const EditProfileParams &params);

} // namespace kelvara::profile
