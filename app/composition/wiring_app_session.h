#pragma once

#include "core/locator/service_locator.h"
#include "features/auth/data/marketplace_auth_repository.h"
#include "features/auth/state/auth_cubit.h"
#include "features/profile/data/profile_remote_source.h"
#include "features/profile/state/profile_bloc.h"
#include "features/profile/state/user_bloc.h"
#include "protocol/event_log/event_log_sink.h"
#include "protocol/http/session_headers.h"

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>

namespace kelvara::composition {

// The authorization entries of a sign-in state; none when signed out.
[[nodiscard]] std::optional<protocol::SessionHeaders>
sessionHeadersOf(const models::AuthCubitState &state);
// The same as request headers for the web endpoints.
[[nodiscard]] QList<std::pair<QByteArray, QByteArray>>
webSessionHeaders(const models::AuthCubitState &state);

// Ends a marketplace session at the server through the registered repository; its failures
// are ignored.
[[nodiscard]] auth::AuthCubit::ServerLogoff serverLogoff(core::ServiceLocator &locator);
// The same through a repository already looked up.
[[nodiscard]] auth::AuthCubit::ServerLogoff
serverLogoffAt(std::shared_ptr<auth::MarketplaceAuthRepository> repository);

// For the end of the run, once the event loop has stopped: runs it again until the keychain
// holds what the sign-in state says (a sign-in just before quitting), or `limit` passes.
void finishSessionWrites(core::ServiceLocator &locator, std::chrono::milliseconds limit);

// The signed-in session of this run as the screens use it: the holders and services taken
// from the locator once the rows standing on the configuration are made.
class AppSession final {
public:
    explicit AppSession(core::ServiceLocator &locator);

    // Reads the stored session back; its credentials are on the calls once it completes.
    // From then on, whenever no one is signed in, the stored profile is removed: personal
    // data goes with the tokens.
    QCoro::Task<> restore();

    // A new profile holder for one opening of the profile panel.
    [[nodiscard]] std::shared_ptr<profile::ProfileBloc> makeProfileBloc() const;

    core::ServiceLocator &locator;
    std::shared_ptr<auth::AuthCubit> cubit;
    std::shared_ptr<profile::UserBloc> users;
    std::shared_ptr<profile::ProfileRemoteSource> profileRemote;
    std::shared_ptr<protocol::EventLogSink> log;
    QUrl marketplaceSite;
};

} // namespace kelvara::composition
