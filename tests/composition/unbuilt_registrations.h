#pragma once

#include <string_view>
#include <vector>

namespace kelvara::testing {

// The rows of the table that the application does not register yet, each with the subsystem
// whose work brings it (1 core, 2 backend protocol, 5 sign-in and profile, 6 meeting session,
// 9 chat and polls, 10 meetings home, 11 home shell, settings and support). A row leaves
// this list in the change that registers it.
struct UnbuiltRegistration {
    std::string_view typeName;
    int subsystem;
};

inline const std::vector<UnbuiltRegistration> &unbuiltRegistrations()
{
    static const std::vector<UnbuiltRegistration> rows = {
        {"DeviceInfoProvider", 1},
        {"AppPackageInfo", 1},
        {"SupportSocketConnector", 11},
        {"AppRouter", 1},
        {"AppStartAuxSource", 1},
        {"PlainHttpClientHolder", 11},
        {"PollRealtimeService", 9},
        {"AssetNetworkConfigSource", 1},
        {"LogsLocalSource", 11},
        {"RemoteConfigSource", 1},
        {"ChatEventDecoder", 9},
        {"MarketplaceAuthLocalSource", 5},
        {"ReleaseNotesLocalStore", 1},
        {"CommonHeadersInterceptor", 5},
        {"ProfileLocalStore", 5},
        {"AppStartRepository", 1},
        {"LoadAssetNetworkConfigUseCase", 1},
        {"AppStartStatelessUseCase", 1},
        {"AuthHttpClient", 5},
        {"AppStartAuxUseCase", 1},
        {"LoadRemoteConfigUseCase", 1},
        {"AppStartBloc", 1},
        {"MarketplaceAuthStatelessUseCase", 5},
        {"AuthCubitUseCase", 5},
        {"AuthCubitStatelessUseCase", 5},
        {"UnauthorizedInterceptor", 5},
        {"PollRemoteSource", 9},
        {"UserRemoteSource", 5},
        {"AuthorizedHttpClient", 5},
        {"RoomRemoteSource", 2},
        {"RoomManagerLogClient", 2},
        {"RoomHistoryRemoteSource", 2},
        {"ChatRemoteSource", 9},
        {"FeedbackApiClient", 11},
        {"EventLogRemoteSource", 1},
        {"SupportChatSocketClient", 11},
        {"SendLogsUseCase", 11},
        // The profile feature has them as SaveUserUseCase and WatchUserUseCase.
        {"SaveStoredUserUseCase", 5},
        {"WatchStoredUserUseCase", 5},
        {"EventLogger", 11},
        {"PollRepository", 9},
        {"MeetingHistoryRepository", 10},
        {"FeedbackRepository", 11},
        {"ChatRepository", 9},
        {"SupportChatRepository", 11},
        {"AbortPollUseCase", 9},
        {"ClosePollConnectionUseCase", 9},
        {"ConnectPollServiceUseCase", 9},
        {"GetPollIdsUseCase", 9},
        {"GetPollUseCase", 9},
        {"GivePollAnswerUseCase", 9},
        {"StartPollUseCase", 9},
        {"WatchPollEventsUseCase", 9},
        {"FeedbackStatelessUseCase", 11},
        {"FeedbackBlocUseCase", 11},
        {"FeedbackBloc", 11},
        {"DeleteRoomHistoryUseCase", 10},
        {"GetFavouriteRoomsUseCase", 10},
        {"GetRoomHistoryUseCase", 10},
        {"GetPlannedRoomsUseCase", 10},
        {"GetRoomSessionsUseCase", 10},
        {"MeetingDetailsStatelessUseCase", 10},
        {"GetRoomSessionParticipantsUseCase", 10},
        {"SetRoomFavouriteUseCase", 10},
        {"ChatBlocNewUseCase", 9},
        {"CancelChatUploadUseCase", 9},
        {"CloseChatConnectionUseCase", 9},
        {"OpenChatConnectionUseCase", 9},
        {"DownloadChatAttachmentUseCase", 9},
        {"SendChatRequestUseCase", 9},
        {"UploadChatFileUseCase", 9},
        {"UploadChatImageUseCase", 9},
        {"WatchChatEventsUseCase", 9},
        {"PollBloc", 9},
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
        {"CreatePollBloc", 9},
        {"ChatBlocNew", 9},
        // The release-notes holder reads its repository directly so far.
        {"GetLastSeenReleaseNotesVersionUseCase", 1},
        {"LoadReleaseNotesUseCase", 1},
        {"SetLastSeenReleaseNotesVersionUseCase", 1},
        {"ChatBloc", 9},
        {"SupportChatBloc", 11},
        {"RoomListBloc", 10},
        {"CreateInvitesUseCase", 10},
        {"DeleteInvitesUseCase", 10},
        {"GetRoomRecordsUseCase", 2},
        {"RoomStatelessUseCase", 2},
        {"MeetingDetailsBloc", 10},
        {"UniqueLinksBloc", 10},
        {"ScheduleMeetingBloc", 10},
    };
    return rows;
}

} // namespace kelvara::testing
