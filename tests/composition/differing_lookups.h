#pragma once

#include <string_view>
#include <vector>

namespace kelvara::testing {

// The registered rows whose factories look up other rows than the table's "built from" says
// (after the rows not built are counted as what does their work): what each looks up as it is
// made, through lookUp. A row leaves this list in the change that makes it look up what the
// table says.
struct DifferingLookups {
    std::string_view typeName;
    std::vector<std::string_view> lookups;
};

inline const std::vector<DifferingLookups> &differingLookups()
{
    static const std::vector<DifferingLookups> rows = {
        {"RequestHeadersProvider", {}},
        {"MarketplaceAuthRepository", {"EventLogSink", "MarketplaceAuthApi"}},
        {"AuthCubit", {"GrpcClients"}},
        {"ServerErrorMapper", {"AuthSessionAuthority", "GrpcClients"}},
        {"UserRepository", {"AccountCalls", "EventLogSink"}},
        {"ProfileRemoteSource", {"AccountCalls", "ServerErrorMapper"}},
        {"BackgroundsApiClient", {"AuthCubit", "ServerErrorMapper", "TokenRefresher"}},
        {"ZqAuthConfirmationBloc",
         {"GetUserInfoIfExistsUseCase", "GrpcClients", "RequestConfirmationCodeUseCase",
          "SignInWithCodeUseCase"}},
        {"DeleteAvatarUseCase", {"AvatarUploadClient"}},
        {"UploadAvatarUseCase", {"AvatarUploadClient"}},
        {"ReleaseNotesRepository", {"KeyValueCache"}},
        {"HardwareBloc", {}},
        {"CreateRoomUseCase", {"EventLogSink", "MeetingRepository", "ServerErrorMapper"}},
        {"ModeratorBloc",
         {"CloseRoomUseCase", "GetBanListUseCase", "GivePermissionsUseCase",
          "KickParticipantUseCase", "MuteParticipantTrackUseCase", "RemovePermissionsUseCase",
          "SetParticipantBanUseCase"}},
    };
    return rows;
}

} // namespace kelvara::testing
