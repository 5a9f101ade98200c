#pragma once

#include "core/config/server_config.h"
#include "core/storage/key_value_cache.h"
#include "core/storage/persisted_state_storage.h"
#include "features/auth/data/marketplace_auth_api.h"
#include "features/auth/data/marketplace_auth_repository.h"
#include "features/auth/data/marketplace_http_client.h"
#include "features/auth/data/request_headers_provider.h"
#include "features/auth/data/session_secrets.h"
#include "features/auth/data/user_repository.h"
#include "features/auth/state/auth_cubit.h"
#include "features/auth/state/auth_session_authority.h"
#include "features/auth/state/token_refresher.h"
#include "features/profile/data/avatar_upload_client.h"
#include "features/profile/data/profile_remote_source.h"
#include "features/profile/data/profile_repository.h"
#include "features/profile/data/user_local_source.h"
#include "features/profile/state/profile_bloc.h"
#include "features/profile/state/user_bloc.h"
#include "platform/secure_store/secure_store.h"
#include "protocol/event_log/event_log_sink.h"

#include <QUrl>

#include <qcoro/qcorotask.h>

#include <memory>

namespace kelvara::protocol {
class GrpcClients;
class ServerErrorMapper;
} // namespace kelvara::protocol

namespace kelvara::composition {

// Event-log records go to the debug log until the event logger exists; they arrive masked.
class DebugEventLogSink final : public protocol::EventLogSink {
public:
    void logEvent(protocol::LogEventType eventType, protocol::LogType type,
                  const QString &description) override;
};

// The signed-in session of this run and everything that follows it: the sign-in holder and
// its clients, the call wrapper, and the profile with the one user holder. Made once, when
// the configuration is loaded; lives in the locator for the process.
class AppSession final {
public:
    struct Needs {
        std::shared_ptr<core::PersistedStateStorage> storage;
        std::shared_ptr<core::KeyValueCache> cache;
        protocol::GrpcClients &clients;
        std::shared_ptr<platform::SecureStore> secureStore;
        QUrl marketplaceBase; // the sign-in service
        QUrl marketplaceSite; // the web site the sign-in links open
        QUrl webBase;         // kelvaraMainUrl: avatar uploads
    };

    explicit AppSession(Needs needs);
    AppSession(const AppSession &) = delete;
    AppSession &operator=(const AppSession &) = delete;
    ~AppSession();

    // Reads the stored session back; its credentials are on the calls once it completes.
    // From then on, whenever no one is signed in, the stored profile is removed: personal
    // data goes with the tokens.
    QCoro::Task<> restore();

    // A new profile holder for one opening of the profile panel.
    [[nodiscard]] std::unique_ptr<profile::ProfileBloc> makeProfileBloc();
    // Ends a marketplace session at the server; its failures are ignored.
    QCoro::Task<> logOffAtServer(models::TokensInfoEntity tokens);
    // The authorization headers of the current session for the web endpoints.
    [[nodiscard]] profile::AvatarUploadClient::Headers webSessionHeaders() const;

    protocol::GrpcClients &clients;
    QUrl marketplaceSite;
    DebugEventLogSink log;
    std::shared_ptr<platform::SecureStore> secureStore;
    std::shared_ptr<auth::SessionSecrets> secrets;
    std::unique_ptr<auth::AuthCubit> cubit;
    std::shared_ptr<auth::RequestHeadersProvider> headers;
    std::unique_ptr<auth::MarketplaceHttpClient> http;
    std::unique_ptr<auth::MarketplaceAuthApi> api;
    std::unique_ptr<auth::TokenRefresher> refresher;
    std::unique_ptr<auth::AuthSessionAuthority> authority;
    std::unique_ptr<protocol::ServerErrorMapper> calls;
    std::unique_ptr<protocol::AccountCalls> accountCalls;
    std::unique_ptr<auth::MarketplaceAuthRepository> marketplace;
    std::unique_ptr<auth::UserRepository> accounts;
    std::unique_ptr<profile::UserLocalSource> storedUser;
    std::unique_ptr<profile::ProfileRemoteSource> profileRemote;
    std::unique_ptr<profile::ProfileRepository> profiles;
    std::unique_ptr<profile::AvatarUploadClient> avatars;
    std::unique_ptr<profile::UserBloc> users;
};

} // namespace kelvara::composition
