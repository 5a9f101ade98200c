#include "composition/support_chat_scope.h"

#include "composition/configuration_gate.h"
#include "composition/wiring_app_session.h"
#include "core/network/tls_trust.h"
#include "features/support/data/support_http_uploads.h"
#include "features/support/state/support_chat_bloc.h"
#include "features/support/state/support_chat_flags.h"
#include "features/support/state/support_chat_stack.h"
#include "protocol/event_log/event_logger.h"
#include "protocol/http/authorized_http_client.h"

#include <QDir>

namespace kelvara::composition {
namespace {

std::optional<protocol::SessionHeaders> currentSessionHeaders(core::ServiceLocator &locator)
{
    if (!locator.isRegistered<auth::AuthCubit>())
        return std::nullopt;
    return sessionHeadersOf(locator.locate<auth::AuthCubit>()->state());
}

} // namespace

void provideSupportChat(core::ServiceLocator &locator, const core::ServerConfig &config)
{
    if (locator.isRegistered<support::SupportChatBloc>())
        return;
    locator.addLazySingleton<support::SupportChatBloc>([&locator,
                                                        url = QUrl(config.supportChatUrl)] {
        // The log the staff ask for goes from a temporary file, removed after its upload.
        auto exportLogs = [&locator]() {
            return locator.locate<protocol::EventLogger>()->exportLogsTo(QDir::tempPath());
        };
        auto uploads = std::make_shared<support::SupportHttpUploads>(
            locator.locate<protocol::AuthorizedHttpClient>(),
            [&locator] { return locator.locate<LoadedAddresses>()->webBase; });
        auto bloc = support::makeSupportChatBloc(
            {.tls = net::trustedTlsConfiguration()},
            {[url] { return url; }, [&locator] { return currentSessionHeaders(locator); }},
            *locator.locate<protocol::EventLogger>(), std::move(uploads), std::move(exportLogs));
        return bloc;
    });
    if (!locator.isRegistered<models::FeatureFlagsHolder>())
        locator.addLazySingleton<models::FeatureFlagsHolder>([&locator] {
            return std::make_shared<support::SupportChatFlags>(
                locator.locate<support::SupportChatBloc>());
        });
}

void startSupportChat(core::ServiceLocator &locator, QString userId, QString userName,
                      QString avatarUrl)
{
    if (!locator.isRegistered<support::SupportChatBloc>())
        return;
    auto bloc = locator.locate<support::SupportChatBloc>();
    using Status = models::SupportChatConnectionStatus;
    const Status status = bloc->state().connectionStatus;
    if (status == Status::connected || status == Status::loading)
        return;
    bloc->add(models::support_chat_event::OpenChat{std::move(userId), std::move(userName),
                                                   std::move(avatarUrl)});
}

void closeSupportChat(core::ServiceLocator &locator)
{
    if (locator.isRegistered<support::SupportChatBloc>())
        locator.locate<support::SupportChatBloc>()->add(
            models::support_chat_event::CloseConnection{});
}

} // namespace kelvara::composition
