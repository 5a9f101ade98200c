#pragma once

#include <string_view>
#include <vector>

namespace kelvara::testing {

// The rows of the table that the application does not register under their own name yet, each
// with the subsystem whose work brings it (1 core, 2 backend protocol, 5 sign-in and profile,
// 6 meeting session, 9 chat and polls, 10 meetings home, 11 home shell, settings and support)
// and what does its work meanwhile: registered rows of other names, classes made outside the
// table, functions ("name()"); nothing when none does. A row leaves this list in the change
// that registers it under its name.
struct UnbuiltRegistration {
    std::string_view typeName;
    int subsystem;
    std::vector<std::string_view> doneBy = {};
};

inline const std::vector<UnbuiltRegistration> &unbuiltRegistrations()
{
    static const std::vector<UnbuiltRegistration> rows = {
        {"DeviceInfoProvider", 1, {"deviceInfo()"}},
        {"AppPackageInfo", 1, {"packageInfo()"}},
        {"SupportSocketConnector", 11},
        {"AppRouter", 1, {"Router"}},
        {"AppStartAuxSource", 1, {"AppStartBloc"}},
        {"PlainHttpClientHolder", 11},
        {"AssetNetworkConfigSource", 1, {"loadAssetNetworkConfig()"}},
        {"LogsLocalSource", 11},
        {"RemoteConfigSource", 1, {"loadRemoteConfig()"}},
        {"MarketplaceAuthLocalSource", 5, {"SessionSecrets"}},
        {"ReleaseNotesLocalStore", 1, {"ReleaseNotesRepository"}},
        {"CommonHeadersInterceptor", 5, {"AuthHttpClient"}},
        {"AppStartRepository", 1, {"AppStartBloc"}},
        {"LoadAssetNetworkConfigUseCase", 1, {"loadAssetNetworkConfig()"}},
        {"AppStartStatelessUseCase", 1, {"AppStartBloc"}},
        {"AppStartAuxUseCase", 1, {"AppStartBloc"}},
        {"LoadRemoteConfigUseCase", 1, {"loadRemoteConfig()"}},
        {"AppStartBloc", 1, {"AppStartBloc"}},
        {"MarketplaceAuthStatelessUseCase",
         5,
         {"RequestConfirmationCodeUseCase", "SignInWithCodeUseCase"}},
        {"AuthCubitUseCase", 5, {"MarketplaceAuthRepository"}},
        {"AuthCubitStatelessUseCase",
         5,
         {"RequestConfirmationCodeUseCase", "SignInWithCodeUseCase"}},
        {"UnauthorizedInterceptor", 5, {"AuthSessionAuthority"}},
        {"UserRemoteSource", 5, {"AccountCalls"}},
        {"RoomRemoteSource", 2, {"RoomRepository"}},
        {"RoomManagerLogClient", 2, {"SendLogsUseCase"}},
        {"RoomHistoryRemoteSource", 2, {"MeetingHistoryRepository"}},
        {"FeedbackApiClient", 11},
        {"EventLogRemoteSource", 1, {"SendLogsUseCase"}},
        {"SupportChatSocketClient", 11},
        // The user holder's row makes them for itself.
        {"SaveStoredUserUseCase", 5, {"SaveUserUseCase"}},
        {"WatchStoredUserUseCase", 5, {"WatchUserUseCase"}},
        {"FeedbackRepository", 11},
        {"SupportChatRepository", 11},
        {"FeedbackStatelessUseCase", 11},
        {"FeedbackBlocUseCase", 11},
        {"FeedbackBloc", 11},
        {"GetRoomSessionsUseCase", 10},
        {"MeetingDetailsStatelessUseCase", 10},
        {"GetRoomSessionParticipantsUseCase", 10},
        {"CancelChatUploadUseCase", 9, {"ChatBlocNewUseCase"}},
        {"ChangeSupportMessageStatusUseCase", 11},
        {"ChangeSupportTicketStatusUseCase", 11},
        {"CloseSupportChatUseCase", 11},
        {"ConnectSupportChatUseCase", 11},
        {"DeleteSupportMessagesUseCase", 11},
        {"FetchSupportChatHistoryUseCase", 11},
        {"GetSupportFeatureFlagsUseCase", 11},
        {"RateSupportOperatorUseCase", 11},
        {"SendSupportLogsUseCase", 11},
        {"SendSupportMessageUseCase", 11},
        {"UploadSupportFileUseCase", 11},
        {"UploadSupportChatImageUseCase", 11},
        {"GetLastSeenReleaseNotesVersionUseCase", 1, {"ReleaseNotesBloc"}},
        {"LoadReleaseNotesUseCase", 1, {"ReleaseNotesBloc"}},
        {"SetLastSeenReleaseNotesVersionUseCase", 1, {"ReleaseNotesBloc"}},
        {"SupportChatBloc", 11},
        {"GetRoomRecordsUseCase", 2},
        {"RoomStatelessUseCase", 2, {"RoomRepository"}},
    };
    return rows;
}

} // namespace kelvara::testing
