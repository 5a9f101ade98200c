#pragma once

#include "composition/expected_registrations.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace kelvara::testing {

// The rows the table makes at once that stand on the loaded configuration (the marketplace
// client and the calls over it). Each is an awaited singleton here, made once the
// configuration is loaded.
inline const std::vector<std::string_view> &rowsMadeOnceConfigured()
{
    static const std::vector<std::string_view> rows = {
        "TokenRefresher", "PollRemoteSource", "VirtualBackgroundRepository",
        "PollRepository", "UserBloc",         "RoomRepository",
        "ChatRepository"};
    return rows;
}

// The kind a row is registered in: the table's, but awaited for the rows above.
inline composition::RegistrationKind registeredKindOf(const ExpectedRegistration &row)
{
    const bool configured =
        std::ranges::find(rowsMadeOnceConfigured(), row.typeName) != rowsMadeOnceConfigured().end();
    return configured ? composition::RegistrationKind::AwaitedSingleton : row.kind;
}

} // namespace kelvara::testing
