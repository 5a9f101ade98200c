#include "composition/composition_areas.h"
#include "composition/meeting/process_media_engine.h"

#include "composition/configuration_gate.h"
#include "composition/event_log_sender.h"
#include "composition/process_backend_module.h"
#include "composition/row_makers.h"
#include "composition/wiring_app_session.h"
#include "core/database/logs_table_access.h"
#include "core/network/tls_trust.h"
#include "core/release_notes/release_notes_repository.h"
#include "core/startup/first_paint_probe.h"
#include "core/storage/key_value_cache.h"
#include "core/storage/persisted_state_storage.h"
#include "features/auth/data/marketplace_auth_api.h"
#include "features/auth/data/marketplace_auth_repository.h"
#include "features/auth/data/marketplace_http_client.h"
#include "features/auth/data/session_secrets.h"
#include "features/auth/data/user_repository.h"
#include "features/auth/domain/sign_in_use_cases.h"
#include "features/auth/state/auth_session_authority.h"
#include "features/auth/state/guest_auth_bloc.h"
#include "features/auth/state/token_refresher.h"
#include "features/auth/state/zq_auth_bloc.h"
#include "features/auth/state/zq_auth_captcha_bloc.h"
#include "features/auth/state/zq_auth_confirmation_bloc.h"
#include "features/auth/state/zq_auth_registration_bloc.h"
#include "features/chat/data/chat_centrifuge_service.h"
#include "features/chat/data/chat_remote_source.h"
#include "features/chat/data/chat_repository.h"
#include "features/meeting_session/data/backgrounds_api_client.h"
#include "features/meeting_session/data/virtual_background_repository.h"
#include "features/meeting_session/domain/meeting_session_texts.h"
#include "features/meeting_session/domain/prejoin/background_use_cases.h"
#include "features/meeting_session/service/room_foreground_service.h"
#include "features/meeting_session/state/devices/hardware_bloc.h"
#include "features/polls/data/poll_centrifuge_service.h"
#include "features/polls/data/poll_data_source.h"
#include "features/polls/data/poll_repository.h"
#include "features/profile/data/user_local_source.h"
#include "features/profile/domain/profile_use_cases.h"
#include "features/profile/state/profile_bloc.h"
#include "features/profile/state/user_bloc.h"
#include "platform/files/file_downloads.h"
#include "platform/files/file_revealer.h"
#include "platform/notifications/local_notifications.h"
#include "platform/paths/known_folders.h"
#include "protocol/account/account_calls.h"
#include "protocol/chat/chat_calls.h"
#include "protocol/event_log/event_logger.h"
#include "protocol/grpc/grpc_clients.h"
#include "protocol/grpc/server_error_mapper.h"
#include "protocol/http/authorized_http_client.h"
#include "protocol/meetings/meeting_repository.h"
#include "protocol/polls/poll_calls.h"

namespace kelvara::composition {

namespace {

// The release notes name their records' kind and level by text.
core::EventLogWriter eventLogWriterOf(std::shared_ptr<protocol::EventLogger> log)
{
    return [log = std::move(log)](const QString &eventType, const QString &level,
                                  const QString &text) {
        log->logEvent(protocol::logEventTypeFromName(eventType), protocol::logTypeFromName(level),
                      text);
    };
}

// Rows 31 to 48: the profile's local store, the marketplace client and the sign-in calls
// over it, and row 34.
void registerMarketplaceRows(Registrar &registrar, ConfigurationGate &gate)
{
    using namespace auth;
    core::ServiceLocator &locator = registrar.locator();
    // Row 32: the profile kept on this device, over the key-value cache.
    registrar.addSingleton<profile::UserLocalSource>(
        [&locator] {
            return std::make_shared<profile::UserLocalSource>(lookUp<core::KeyValueCache>(locator));
        },
        QStringLiteral("ProfileLocalStore"));
    // Row 34: the ongoing-meeting service keeps nothing; only a runner's run would use it.
    // Its notice is Russian in every interface language.
    registrar.addLazySingleton<room::RoomForegroundService>([&locator] {
        static_cast<void>(lookUp<platform::LocalNotifications>(locator));
        const auto &texts = room::MeetingSessionTexts::russian;
        return std::make_shared<room::RoomForegroundService>(texts.ongoingMeetingTitle,
                                                             texts.ongoingMeetingHint);
    });
    // Row 37: the marketplace client, at the address the configuration gives; it stamps the
    // common headers itself (row 31's role).
    registrar.addLazySingleton<MarketplaceHttpClient>(
        [&locator] {
            return std::make_shared<MarketplaceHttpClient>(
                locator.locate<LoadedAddresses>()->marketplaceBase,
                lookUp<RequestHeadersProvider>(locator), net::trustedTlsConfiguration());
        },
        QStringLiteral("AuthHttpClient"));
    registrar.addLazySingleton<MarketplaceAuthApi>(
        madeOf<MarketplaceAuthApi, MarketplaceHttpClient>(locator));
    gate.addAwaitedRow<TokenRefresher>(
        registrar, madeOf<TokenRefresher, MarketplaceAuthApi, AuthCubit>(locator));
    registrar.addLazySingleton<MarketplaceAuthRepository>(
        madeOf<MarketplaceAuthRepository, MarketplaceAuthApi, protocol::EventLogger>(locator));
    registrar.addFactory<RequestConfirmationCodeUseCase>(
        madeOf<RequestConfirmationCodeUseCase, MarketplaceAuthRepository>(locator));
    registrar.addFactory<SignInWithCodeUseCase>(
        madeOf<SignInWithCodeUseCase, MarketplaceAuthRepository>(locator));
}

// Rows 49 to 73: the sign-in holder, the call wrapper and the accounts service.
void registerSessionRows(Registrar &registrar)
{
    using namespace auth;
    core::ServiceLocator &locator = registrar.locator();
    // Not rows: the backend module, opened by the start once the first frame is painted (tests
    // of whole starts put their own first), and the session metadata of the calls, which the
    // sign-in keeps from before the module is there.
    if (!locator.isRegistered<ProcessBackendModule>())
        locator.addInstance(std::make_shared<ProcessBackendModule>(
            []() -> QCoro::Task<FailureOr<const protocol::BackendModule *>> {
                co_await core::firstPaintFlushed(std::chrono::seconds(1));
                co_return co_await openBackendModule();
            }));
    locator.addInstance(std::make_shared<protocol::GrpcAuthInterceptor>());
    // Not a row: the session's tokens, kept only in the keychain.
    locator.addLazySingleton<SessionSecrets>([&locator] {
        return std::make_shared<SessionSecrets>(locator.locate<platform::SecureStore>());
    });
    // Made now in the signed-out state; the start restores it once the configuration is loaded.
    registrar.addSingleton<AuthCubit>([&locator] {
        auto cubit = std::make_shared<AuthCubit>(locator.locate<core::PersistedStateStorage>(),
                                                 locator.locate<SessionSecrets>(),
                                                 *locator.locate<protocol::GrpcAuthInterceptor>());
        cubit->setServerLogoff(serverLogoff(locator));
        return cubit;
    });
    registrar.addFactory<ZqAuthBloc>(madeOf<ZqAuthBloc, RequestConfirmationCodeUseCase>(locator));
    registrar.addFactory<ZqAuthCaptchaBloc>(
        madeOf<ZqAuthCaptchaBloc, RequestConfirmationCodeUseCase>(locator));
    // Not a row: what the call wrapper and the 401 handling ask of the sign-in (row 52's role).
    locator.addLazySingleton<AuthSessionAuthority>(
        madeOf<AuthSessionAuthority, AuthCubit, TokenRefresher>(locator));
    registrar.addLazySingleton<protocol::ServerErrorMapper>([&locator] {
        auto &clients = *lookUp<protocol::GrpcClients>(locator);
        return std::shared_ptr<protocol::ServerErrorMapper>(
            backendOf(locator).makeCallWrapper(clients, *lookUp<AuthSessionAuthority>(locator)));
    });
    // Row 54: made once the configuration is loaded, as its calls stand on it; the poll calls
    // sit in the protocol.
    locator.locate<ConfigurationGate>()->addAwaitedRow<polls::PollDataSource>(
        registrar,
        [&locator] {
            return std::make_shared<polls::PollDataSource>(
                backendOf(locator).makePollCalls(*lookUp<protocol::ServerErrorMapper>(locator)),
                *lookUp<polls::PollCentrifugeServiceImpl>(locator));
        },
        QStringLiteral("PollRemoteSource"));
    // Not a row: the AuthService calls over the call wrapper (row 55's role).
    locator.addLazySingleton<protocol::AccountCalls>([&locator] {
        return std::shared_ptr<protocol::AccountCalls>(
            backendOf(locator).makeAccountCalls(*lookUp<protocol::ServerErrorMapper>(locator)));
    });
    registrar.addLazySingleton<UserRepository>(
        madeOf<UserRepository, protocol::AccountCalls, protocol::EventLogger>(locator));
    // Row 57: the one client of the web endpoints, with the session's headers and the 401
    // handling.
    registrar.addLazySingleton<protocol::AuthorizedHttpClient>([&locator] {
        auto cubit = lookUp<AuthCubit>(locator);
        auto authority = lookUp<AuthSessionAuthority>(locator);
        return std::make_shared<protocol::AuthorizedHttpClient>(
            net::trustedTlsConfiguration(), [cubit] { return sessionHeadersOf(cubit->state()); },
            [authority] { return authority->onUnauthorized(); });
    });
    locator.addLazySingleton<profile::AvatarUploadClient>([&locator] {
        return std::make_shared<profile::AvatarUploadClient>(
            locator.locate<LoadedAddresses>()->webBase,
            locator.locate<protocol::AuthorizedHttpClient>());
    });
    registrar.addFactory<GetUserInfoIfExistsUseCase>(
        madeOf<GetUserInfoIfExistsUseCase, UserRepository>(locator));
    registrar.addFactory<GuestSignInUseCase>(madeOf<GuestSignInUseCase, UserRepository>(locator));
    registrar.addFactory<RegisterUserUseCase>(madeOf<RegisterUserUseCase, UserRepository>(locator));
    registrar.addLazySingleton<profile::ProfileRemoteSource>(
        madeOf<profile::ProfileRemoteSource, protocol::AccountCalls>(locator));
    // Row 65: ChatService's calls, the shared real-time service, and the image upload to the
    // web endpoints with the session's headers (row 57's role).
    registrar.addLazySingleton<chat::ChatRemoteSource>([&locator] {
        auto cubit = lookUp<AuthCubit>(locator);
        auto authority = locator.locate<AuthSessionAuthority>();
        chat::ChatUploadSettings uploads{
            .mainUrl = [&locator] { return locator.locate<LoadedAddresses>()->webBase; },
            .tls = net::trustedTlsConfiguration(),
            .authHeaders = [cubit] { return webSessionHeaders(cubit->state()); },
            .onUnauthorized = [authority] { return authority->onUnauthorized(); }};
        chat::ChatDownloadSettings downloads{
            .downloads = [&locator] { return locator.locate<platform::FileDownloads>(); },
            .reveal =
                [&locator](const QString &path) {
                    locator.locate<platform::FileRevealer>()->reveal(path);
                }};
        return std::make_shared<chat::ChatRemoteSource>(
            backendOf(locator).makeChatCalls(*lookUp<protocol::ServerErrorMapper>(locator)),
            *lookUp<chat::ChatCentrifugeServiceImpl>(locator), std::move(uploads),
            std::move(downloads));
    });
    // Row 66: the upload goes to the web endpoints with the session's headers (row 57's role).
    registrar.addLazySingleton<room::BackgroundsApiClient>([&locator] {
        return std::make_shared<room::BackgroundsApiClient>(
            backendOf(locator).makeBackgroundCalls(*lookUp<protocol::ServerErrorMapper>(locator)),
            locator.locate<LoadedAddresses>()->webBase,
            lookUp<protocol::AuthorizedHttpClient>(locator));
    });
    registrar.addFactory<ZqAuthConfirmationBloc>([&locator] {
        return std::make_shared<ZqAuthConfirmationBloc>(
            *lookUp<SignInWithCodeUseCase>(locator),
            *lookUp<RequestConfirmationCodeUseCase>(locator),
            *lookUp<GetUserInfoIfExistsUseCase>(locator),
            lookUp<protocol::GrpcClients>(locator)->authInterceptor());
    });
    registrar.addFactory<ZqAuthRegistrationBloc>(
        madeOf<ZqAuthRegistrationBloc, RegisterUserUseCase>(locator));
    registrar.addLazySingleton<profile::ProfileRepository>(
        madeOf<profile::ProfileRepository, profile::ProfileRemoteSource, profile::UserLocalSource>(
            locator));
    registrar.addFactory<GuestAuthBloc>(madeOf<GuestAuthBloc, GuestSignInUseCase>(locator));
    // Row 74: made with the logger before the backend is loaded; it takes the call wrapper at
    // its first send.
    registrar.addFactory<protocol::LogEventSender>(
        [&locator] { return std::make_shared<DeferredLogEventSender>(locator); },
        QStringLiteral("SendLogsUseCase"));
}

// Rows 75 to 87: the profile's use cases and holders.
void registerProfileRows(Registrar &registrar, ConfigurationGate &gate)
{
    using namespace profile;
    core::ServiceLocator &locator = registrar.locator();
    // The avatar calls go to the web endpoints, through the upload client.
    registrar.addFactory<DeleteAvatarUseCase>(
        madeOf<DeleteAvatarUseCase, AvatarUploadClient>(locator));
    registrar.addFactory<DeleteProfileUseCase>(
        madeOf<DeleteProfileUseCase, ProfileRepository>(locator));
    registrar.addFactory<EditProfileUseCase>(
        madeOf<EditProfileUseCase, ProfileRepository>(locator));
    registrar.addFactory<GetProfileUseCase>(madeOf<GetProfileUseCase, ProfileRepository>(locator));
    registrar.addFactory<UploadAvatarUseCase>(
        madeOf<UploadAvatarUseCase, AvatarUploadClient>(locator));
    // Row 82: whether a record is sent is the sign-in state's at the moment it is written.
    registrar.addLazySingleton<protocol::EventLogger>([&locator] {
        auto logger = std::make_shared<protocol::EventLogger>(
            lookUp<core::LogsTableAccess>(locator), lookUp<protocol::LogEventSender>(locator),
            lookUp<core::KeyValueCache>(locator),
            // Work still pending may log after the end of the run: then no one is signed in.
            [&locator, alive = locator.lifetime()] {
                return !alive.expired() &&
                       models::isSignedIn(locator.locate<auth::AuthCubit>()->state());
            });
        // Row 24's Downloads folder, made when missing; none when it cannot be.
        logger->setExportFolder([&locator, alive = locator.lifetime()] {
            if (alive.expired())
                return QString();
            return platform::ensureFolder(locator.locate<platform::FileDownloads>()->folder())
                .value_or(QString());
        });
        return logger;
    });
    registrar.addFactory<ProfileBloc>([&locator] {
        return std::make_shared<ProfileBloc>(
            *lookUp<DeleteProfileUseCase>(locator), *lookUp<UploadAvatarUseCase>(locator),
            *lookUp<DeleteAvatarUseCase>(locator), *lookUp<EditProfileUseCase>(locator),
            serverLogoffAt(lookUp<auth::MarketplaceAuthRepository>(locator)));
    });
    // Row 84: its client stands on the loaded configuration.
    gate.addAwaitedRow<room::VirtualBackgroundRepository>(
        registrar, madeOf<room::VirtualBackgroundRepository, room::LocalBackgroundStore,
                          room::BackgroundsApiClient, protocol::EventLogger>(locator));
    gate.addAwaitedRow<polls::PollRepository>(
        registrar,
        madeOf<polls::PollRepository, polls::PollDataSource, protocol::EventLogger>(locator));
    // Row 86: the lists' and the create calls sit in the protocol over the call wrapper (the
    // remote source's role).
    registrar.addLazySingleton<protocol::MeetingRepository>(
        [&locator] {
            auto &calls = *lookUp<protocol::ServerErrorMapper>(locator);
            return std::shared_ptr<protocol::MeetingRepository>(
                backendOf(locator).makeMeetingRepository(calls,
                                                         *lookUp<protocol::EventLogger>(locator)));
        },
        QStringLiteral("MeetingHistoryRepository"));
    gate.addAwaitedRow<UserBloc>(registrar, [&locator] {
        ProfileRepository &profiles = *lookUp<ProfileRepository>(locator);
        auto users = std::make_shared<UserBloc>(
            *lookUp<GetProfileUseCase>(locator), *lookUp<EditProfileUseCase>(locator),
            WatchUserUseCase(profiles), SaveUserUseCase(profiles));
        users->add(models::user_event::Started{});
        return users;
    });
}

// Rows 89 to 94: one use case per background operation.
void registerBackgroundRows(Registrar &registrar)
{
    using namespace room;
    core::ServiceLocator &locator = registrar.locator();
    registrar.addFactory<DeleteBackgroundUseCase>(
        madeOf<DeleteBackgroundUseCase, VirtualBackgroundRepository>(locator));
    registrar.addFactory<GetBackgroundsUseCase>(
        madeOf<GetBackgroundsUseCase, VirtualBackgroundRepository>(locator));
    registrar.addFactory<DownloadBackgroundUseCase>(
        madeOf<DownloadBackgroundUseCase, VirtualBackgroundRepository>(locator));
    registrar.addFactory<UpdateBackgroundUseCase>(
        madeOf<UpdateBackgroundUseCase, VirtualBackgroundRepository>(locator));
    registrar.addFactory<UploadBackgroundUseCase>(
        madeOf<UploadBackgroundUseCase, VirtualBackgroundRepository>(locator));
    registrar.addLazySingleton<GetSelectedBackgroundUseCase>(
        madeOf<GetSelectedBackgroundUseCase, VirtualBackgroundRepository>(locator));
}

} // namespace

// Rows 31 to 98, in their order, as their classes land. The rows made at once that stand on
// the loaded configuration are awaited singletons, made once it is loaded.
void registerClientsAndRepositories(Registrar &registrar)
{
    core::ServiceLocator &locator = registrar.locator();
    ConfigurationGate &gate = *locator.locate<ConfigurationGate>();
    registerMarketplaceRows(registrar, gate);
    registerSessionRows(registrar);
    registerProfileRows(registrar, gate);
    registerBackgroundRows(registrar);
    // Row 95: at once in the table, but its calls stand on the loaded configuration.
    gate.addAwaitedRow<chat::ChatRepository>(
        registrar,
        madeOf<chat::ChatRepository, chat::ChatRemoteSource, protocol::EventLogger>(locator));
    // Row 96: the shipped notes and the last version the user has seen.
    registrar.addSingleton<core::ReleaseNotesRepository>([&locator] {
        return std::make_shared<core::ReleaseNotesRepository>(
            lookUp<core::KeyValueCache>(locator),
            eventLogWriterOf(lookUp<protocol::EventLogger>(locator)),
            QString::fromLatin1(core::kReleaseNotesAsset));
    });
    // Row 98: made at once, but it loads the media engine only when told to listen.
    registrar.addSingleton<room::HardwareBloc>([&locator] {
        auto sink = lookUp<protocol::EventLogger>(locator);
        auto engines = locator.locate<ProcessMediaEngine>();
        // The sink lives as long as the holder that writes to it.
        return std::shared_ptr<room::HardwareBloc>(
            new room::HardwareBloc(*sink, [engines] { return engines->engine(); }),
            [sink](room::HardwareBloc *bloc) { delete bloc; });
    });
}

} // namespace kelvara::composition
