#pragma once

#include <string_view>
#include <vector>

namespace kelvara::testing {

// The registered rows whose factories look up other rows than the table's "built from" says
// (after the rows not built are counted as what does their work): what each looks up as it is
// made, through lookUp, each with why. A row leaves this list in the change that makes it look
// up what the table says.
struct DifferingLookups {
    std::string_view typeName;
    std::vector<std::string_view> lookups;
};

inline const std::vector<DifferingLookups> &differingLookups()
{
    static const std::vector<DifferingLookups> rows = {
        // The device id is a keychain entry; the identity is read by functions, not rows.
        {"RequestHeadersProvider", {}},
        // Its outcomes go to the event log; the tokens are the sign-in holder's to keep.
        {"MarketplaceAuthRepository", {"EventLogger", "MarketplaceAuthApi"}},
        // Made before the configuration is loaded and the backend module is opened, which the
        // sign-in calls stand on; the session metadata it keeps goes to the clients once made.
        {"AuthCubit", {}},
        // The call wrapper owns the channels; it asks the sign-in through one small interface,
        // made with it (the poll data source, made once configured, makes both first).
        {"ServerErrorMapper",
         {"AuthCubit", "AuthSessionAuthority", "GrpcClients", "TokenRefresher"}},
        // The account calls sit in the protocol.
        {"UserRepository", {"AccountCalls", "EventLogger"}},
        // The account calls sit in the protocol; the avatar goes through its own client.
        {"ProfileRemoteSource", {"AccountCalls", "ServerErrorMapper"}},
        // The headers come from the sign-in state; the 401 renewal is the sign-in's authority,
        // which does the interceptor's work.
        {"AuthorizedHttpClient", {"AuthCubit", "AuthSessionAuthority"}},
        // The calls sit in the protocol, made by the backend module.
        {"BackgroundsApiClient", {"AuthorizedHttpClient", "ServerErrorMapper"}},
        // Sessions and participants through the meetings' calls; the recordings over the web
        // client, its outcomes to the event log (the records use case's work); no stateless
        // use case, favourite or delete: the lists' holder does those.
        {"MeetingDetailsBloc", {"MeetingHistoryRepository", "AuthorizedHttpClient", "EventLogger"}},
        // Hands the new tokens to the interceptor as soon as the code is accepted.
        {"ZqAuthConfirmationBloc",
         {"GetUserInfoIfExistsUseCase", "GrpcClients", "RequestConfirmationCodeUseCase",
          "SignInWithCodeUseCase"}},
        // The avatar calls go to the web endpoints through the upload client.
        {"DeleteAvatarUseCase", {"AvatarUploadClient"}},
        {"UploadAvatarUseCase", {"AvatarUploadClient"}},
        // The create calls live in the meeting repository beside the room repository.
        {"CreateRoomUseCase", {"MeetingHistoryRepository"}},
        // Made with the logger before the backend is loaded: the call wrapper, which holds the
        // clients, is taken at the first send.
        {"SendLogsUseCase", {}},
        // The lists' calls sit in the protocol over the call wrapper, which holds the clients.
        {"MeetingHistoryRepository", {"EventLogger", "ServerErrorMapper"}},
        // Muting every microphone is the meeting holder's event.
        {"ModeratorBloc",
         {"CloseRoomUseCase", "GetBanListUseCase", "GivePermissionsUseCase",
          "KickParticipantUseCase", "MuteParticipantTrackUseCase", "RemovePermissionsUseCase",
          "SetParticipantBanUseCase"}},
        // The chat's calls sit in the protocol; its upload goes to the web endpoints with the
        // session's headers and 401 handling.
        {"ChatRemoteSource", {"AuthCubit", "ChatEventDecoder", "ServerErrorMapper"}},
    };
    return rows;
}

} // namespace kelvara::testing
