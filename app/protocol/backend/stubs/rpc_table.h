#pragma once

// Every unary method of kelvara.v1: X(Service, Method, Request, Response), in the
// order of the method table. Request and Response are names in kelvara::v1, or
// Empty for google.protobuf.Empty.
#define KELVARA_RPC_TABLE(X)                                                                       \
    X(RoomService, GetRoom, GetRoomRequest, GetRoomResponse)                                       \
    X(RoomService, JoinRoom, JoinRoomRequest, JoinRoomResponse)                                    \
    X(RoomService, BanList, BanListRequest, BanListResponse)                                       \
    X(RoomService, CreateRoomV2, CreateRoomV2Request, CreateRoomV2Response)                        \
    X(RoomService, DeleteInvites, DeleteInvitesRequest, Empty)                                     \
    X(RoomService, CreateInvites, CreateInvitesRequest, CreateInvitesResponse)                     \
    X(RoomService, GetPlannedRooms, GetPlannedRoomsRequest, GetPlannedRoomsResponse)               \
    X(RoomManagerService, LogEvent, LogRequest, Empty)                                             \
    X(RoomManagerService, GivePermissions, GivePermissionsRequest, Empty)                          \
    X(RoomManagerService, RemovePermissions, RemovePermissionsRequest, Empty)                      \
    X(RoomManagerService, CloseRoom, CloseRoomRequest, Empty)                                      \
    X(RoomManagerService, MuteParticipantTrack, MuteParticipantTrackRequest, Empty)                \
    X(RoomManagerService, BanParticipant, BanParticipantRequest, Empty)                            \
    X(RoomManagerService, KickParticipant, KickParticipantRequest, Empty)                          \
    X(RoomManagerService, GetRoomToken, GetRoomTokenRequest, GetRoomTokenResponse)                 \
    X(RoomManagerService, StopBroadcast, StopBroadcastRequest, Empty)                              \
    X(RoomManagerService, StartBroadcast, StartBroadcastRequest, Empty)                            \
    X(RoomManagerService, UpdateActiveRoom, UpdateActiveRoomRequest, Empty)                        \
    X(RoomManagerService, StartRecord, StartRecordRequest, Empty)                                  \
    X(RoomManagerService, StopRecord, StopRecordRequest, Empty)                                    \
    X(RoomManagerService, CallModerator, CallModeratorRequest, Empty)                              \
    X(RoomManagerService, MoveToCommonRoom, MoveToCommonRoomRequest, Empty)                        \
    X(RoomManagerService, RejectSubRoomInvite, RejectSubRoomInviteRequest, Empty)                  \
    X(RoomManagerService, AcceptSubRoomInvite, AcceptSubRoomInviteRequest,                         \
      AcceptSubRoomInviteResponse)                                                                 \
    X(RoomManagerService, MoveToSubRoom, MoveToSubRoomRequest, MoveToSubRoomResponse)              \
    X(RoomManagerService, ApproveAllJoinRequests, ApproveAllRoomJoinsRequest, Empty)               \
    X(RoomManagerService, ApproveJoinRequest, ApproveRoomJoinRequest, Empty)                       \
    X(RoomManagerService, RejectJoinRequest, RejectRoomJoinRequest, Empty)                         \
    X(RoomManagerService, RaiseHand, RaiseHandRequest, Empty)                                      \
    X(RoomManagerService, MuteAllTracks, MuteAllTracksRequest, Empty)                              \
    X(RoomManagerService, DeleteSubRoom, DeleteSubRoomRequest, Empty)                              \
    X(RoomManagerService, CreateSubRooms, CreateSubRoomsRequest, Empty)                            \
    X(RoomManagerService, CancelSubRoomsDistribution, CancelSubRoomsDistributionRequest, Empty)    \
    X(RoomManagerService, AutoDistributeToSubRooms, AutoDistributeToSubRoomsRequest, Empty)        \
    X(RoomManagerService, UpdateSubRoom, UpdateSubRoomRequest, Empty)                              \
    X(RoomManagerService, RemoveParticipantsFromSubRoom, RemoveParticipantsFromSubRoomRequest,     \
      Empty)                                                                                       \
    X(RoomManagerService, AddParticipantsToSubRoom, AddParticipantsToSubRoomRequest, Empty)        \
    X(RoomManagerService, CloseSubRooms, CloseSubRoomsRequest, Empty)                              \
    X(RoomManagerService, StartSubRooms, StartSubRoomsRequest, Empty)                              \
    X(RoomManagerService, StartPoll, StartPollRequest, Empty)                                      \
    X(UserRoomHistoryService, GetRoomSessionParticipants, GetRoomSessionParticipantsRequest,       \
      GetRoomSessionParticipantsResponse)                                                          \
    X(UserRoomHistoryService, GetRoomSessions, GetRoomSessionsRequest, GetRoomSessionsResponse)    \
    X(UserRoomHistoryService, GetUserRoomFavorite, GetUserRoomFavoriteRequest,                     \
      GetUserRoomFavoriteResponse)                                                                 \
    X(UserRoomHistoryService, GetUserRoomHistory, GetUserRoomHistoryRequest,                       \
      GetUserRoomHistoryResponse)                                                                  \
    X(UserRoomHistoryService, DeleteUserRoomHistory, DeleteUserRoomHistoryRequest, Empty)          \
    X(UserRoomHistoryService, SetUserRoomFavorite, SetUserRoomFavoriteRequest, Empty)              \
    X(AuthService, GetBackgrounds, GetBackgroundsRequest, GetBackgroundsResponse)                  \
    X(AuthService, DeleteBackground, DeleteBackgroundRequest, Empty)                               \
    X(AuthService, UpdateSelectedBackground, UpdateSelectedBackgroundRequest, Empty)               \
    X(AuthService, UpdateUserInfo, UpdateUserInfoRequest, GetUserInfoResponse)                     \
    X(AuthService, GetUserInfo, Empty, GetUserInfoResponse)                                        \
    X(AuthService, DeleteUser, Empty, Empty)                                                       \
    X(AuthService, GuestRegister, GuestRegisterRequest, GuestRegisterResponse)                     \
    X(AuthService, Login, LoginRequest, GetUserInfoResponse)                                       \
    X(AuthService, GetUserInfoIfExists, Empty, GetUserInfoResponse)                                \
    X(ChatService, GetChatInfo, GetChatInfoRequest, GetChatInfoResponse)                           \
    X(ChatService, GetConnectionToken, GetConnectionTokenRequest, GetConnectionTokenResponse)      \
    X(PollService, GetPolls, GetPollsRequest, GetPollsResponse)                                    \
    X(PollService, GetPoll, GetPollRequest, GetPollResponse)                                       \
    X(PollService, GetSubscriptionToken, GetSubscriptionTokenRequest,                              \
      GetPollSubscriptionTokenResponse)                                                            \
    X(PollService, GetConnectionToken, Empty, GetPollConnectionTokenResponse)
