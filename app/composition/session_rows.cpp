#include "composition/session_rows.h"

#include "features/auth/domain/sign_in_use_cases.h"
#include "features/auth/state/guest_auth_bloc.h"
#include "features/auth/state/zq_auth_bloc.h"
#include "features/auth/state/zq_auth_captcha_bloc.h"
#include "features/auth/state/zq_auth_confirmation_bloc.h"
#include "features/auth/state/zq_auth_registration_bloc.h"
#include "features/profile/domain/profile_use_cases.h"
#include "protocol/grpc/grpc_clients.h"
#include "protocol/grpc/server_error_mapper.h"
#include "protocol/room/room_repository.h"
#include "protocol/room/room_use_cases.h"

namespace kelvara::composition {
namespace {

// A session member as the locator's shared object: it lives as long as the session does.
template <class T> Registrar::Make<T> shared(std::shared_ptr<AppSession> session, T *member)
{
    return [session = std::move(session), member] { return std::shared_ptr<T>(session, member); };
}

// A new object at every lookup, made from the services it looks up.
template <class T, class... Needs> Registrar::Make<T> madeOf(core::ServiceLocator &locator)
{
    return [&locator] { return std::make_shared<T>(*lookUp<Needs>(locator)...); };
}

// One room operation: a new use case over the room repository at every lookup.
template <class UseCase> void addRoomOperation(Registrar &registrar, const char *name)
{
    core::ServiceLocator &locator = registrar.locator();
    registrar.addFactory<UseCase>(
        [&locator] {
            return std::make_shared<UseCase>(*lookUp<protocol::RoomRepository>(locator));
        },
        QString::fromLatin1(name));
}

void registerRoomOperations(Registrar &registrar)
{
    using namespace protocol;
    addRoomOperation<AcceptSubRoomInviteUseCase>(registrar, "AcceptSubRoomInviteUseCase");
    addRoomOperation<ApproveAllJoinRequestsUseCase>(registrar, "ApproveAllJoinRequestsUseCase");
    addRoomOperation<ApproveJoinRequestUseCase>(registrar, "ApproveJoinRequestUseCase");
    addRoomOperation<SetParticipantBanUseCase>(registrar, "SetParticipantBanUseCase");
    addRoomOperation<CallModeratorUseCase>(registrar, "CallModeratorUseCase");
    addRoomOperation<CloseRoomUseCase>(registrar, "CloseRoomUseCase");
    addRoomOperation<CreateSubRoomsUseCase>(registrar, "CreateSubRoomsUseCase");
    addRoomOperation<DeleteSubRoomUseCase>(registrar, "DeleteSubRoomUseCase");
    addRoomOperation<GetBanListUseCase>(registrar, "GetBanListUseCase");
    addRoomOperation<GetRoomTokenUseCase>(registrar, "GetRoomTokenUseCase");
    addRoomOperation<GetRoomUseCase>(registrar, "GetRoomUseCase");
    addRoomOperation<GivePermissionsUseCase>(registrar, "GivePermissionsUseCase");
    addRoomOperation<JoinRoomUseCase>(registrar, "JoinRoomUseCase");
    addRoomOperation<KickParticipantUseCase>(registrar, "KickParticipantUseCase");
    addRoomOperation<MoveToCommonRoomUseCase>(registrar, "MoveToCommonRoomUseCase");
    addRoomOperation<MoveToSubRoomUseCase>(registrar, "MoveToSubRoomUseCase");
    addRoomOperation<MuteAllMicrophonesUseCase>(registrar, "MuteAllMicrophonesUseCase");
    addRoomOperation<MuteParticipantTrackUseCase>(registrar, "MuteParticipantTrackUseCase");
    addRoomOperation<RaiseHandUseCase>(registrar, "RaiseHandUseCase");
    addRoomOperation<RejectJoinRequestUseCase>(registrar, "RejectJoinRequestUseCase");
    addRoomOperation<RejectSubRoomInviteUseCase>(registrar, "RejectSubRoomInviteUseCase");
    addRoomOperation<RemovePermissionsUseCase>(registrar, "RemovePermissionsUseCase");
    addRoomOperation<StartBroadcastUseCase>(registrar, "StartBroadcastUseCase");
    addRoomOperation<StartRecordingUseCase>(registrar, "StartRecordingUseCase");
    addRoomOperation<StartSubRoomsUseCase>(registrar, "StartSubRoomsUseCase");
    addRoomOperation<StopBroadcastUseCase>(registrar, "StopBroadcastUseCase");
    addRoomOperation<StopRecordingUseCase>(registrar, "StopRecordingUseCase");
    addRoomOperation<UpdateActiveRoomUseCase>(registrar, "UpdateActiveRoomUseCase");
    addRoomOperation<UpdateSubRoomUseCase>(registrar, "UpdateSubRoomUseCase");
    addRoomOperation<CloseSubRoomsUseCase>(registrar, "CloseSubRoomsUseCase");
}

} // namespace

void registerSessionRows(Registrar &registrar, const std::shared_ptr<AppSession> &session)
{
    using namespace auth;
    using namespace profile;
    core::ServiceLocator &locator = registrar.locator();
    AppSession &s = *session;
    registrar.addLazySingleton<RequestHeadersProvider>(shared(session, s.headers.get()));
    registrar.addLazySingleton<MarketplaceAuthApi>(shared(session, s.api.get()));
    registrar.addSingleton<TokenRefresher>(shared(session, s.refresher.get()));
    registrar.addLazySingleton<MarketplaceAuthRepository>(shared(session, s.marketplace.get()));
    registrar.addFactory<RequestConfirmationCodeUseCase>(
        madeOf<RequestConfirmationCodeUseCase, MarketplaceAuthRepository>(locator));
    registrar.addFactory<SignInWithCodeUseCase>(
        madeOf<SignInWithCodeUseCase, MarketplaceAuthRepository>(locator));
    registrar.addSingleton<AuthCubit>(shared(session, s.cubit.get()));
    registrar.addFactory<ZqAuthBloc>(madeOf<ZqAuthBloc, RequestConfirmationCodeUseCase>(locator));
    registrar.addFactory<ZqAuthCaptchaBloc>(
        madeOf<ZqAuthCaptchaBloc, RequestConfirmationCodeUseCase>(locator));
    registrar.addLazySingleton<protocol::ServerErrorMapper>(shared(session, s.calls.get()));
    registrar.addLazySingleton<UserRepository>(shared(session, s.accounts.get()));
    registrar.addFactory<GetUserInfoIfExistsUseCase>(
        madeOf<GetUserInfoIfExistsUseCase, UserRepository>(locator));
    registrar.addFactory<GuestSignInUseCase>(madeOf<GuestSignInUseCase, UserRepository>(locator));
    registrar.addFactory<RegisterUserUseCase>(madeOf<RegisterUserUseCase, UserRepository>(locator));
    registrar.addLazySingleton<ProfileRemoteSource>(shared(session, s.profileRemote.get()));
    registrar.addFactory<ZqAuthConfirmationBloc>([&locator, &s] {
        return std::make_shared<ZqAuthConfirmationBloc>(
            *lookUp<SignInWithCodeUseCase>(locator),
            *lookUp<RequestConfirmationCodeUseCase>(locator),
            *lookUp<GetUserInfoIfExistsUseCase>(locator), s.clients.authInterceptor());
    });
    registrar.addFactory<ZqAuthRegistrationBloc>(
        madeOf<ZqAuthRegistrationBloc, RegisterUserUseCase>(locator));
    registrar.addLazySingleton<ProfileRepository>(shared(session, s.profiles.get()));
    registrar.addFactory<GuestAuthBloc>(madeOf<GuestAuthBloc, GuestSignInUseCase>(locator));
    // The avatar calls go to the web endpoints, through the session's upload client.
    registrar.addFactory<DeleteAvatarUseCase>(
        [&s] { return std::make_shared<DeleteAvatarUseCase>(*s.avatars); });
    registrar.addFactory<DeleteProfileUseCase>(
        madeOf<DeleteProfileUseCase, ProfileRepository>(locator));
    registrar.addFactory<EditProfileUseCase>(
        madeOf<EditProfileUseCase, ProfileRepository>(locator));
    registrar.addFactory<GetProfileUseCase>(madeOf<GetProfileUseCase, ProfileRepository>(locator));
    registrar.addFactory<UploadAvatarUseCase>(
        [&s] { return std::make_shared<UploadAvatarUseCase>(*s.avatars); });
    registrar.addFactory<ProfileBloc>(
        [&s] { return std::shared_ptr<ProfileBloc>(s.makeProfileBloc()); });
    registrar.addSingleton<UserBloc>(shared(session, s.users.get()));
    registrar.addSingleton<protocol::RoomRepository>(
        [&s] { return std::make_shared<protocol::RoomRepository>(*s.calls, s.log); });
    registerRoomOperations(registrar);
}

} // namespace kelvara::composition
