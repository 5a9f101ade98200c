#pragma once

#include "auth_backend_fixture.h"

#include "base/state/failure_or_task.h"
#include "core/storage/persisted_state_storage.h"
#include "core/storage/serial_worker.h"
#include "features/auth/state/auth_cubit.h"
#include "features/auth/state/auth_session_authority.h"
#include "features/auth/state/token_refresher.h"
#include "protocol/backend/grpc/channel_factory.h"
#include "protocol/backend/grpc/grpc_channel_clients.h"
#include "protocol/backend/grpc/grpc_server_error_mapper.h"
#include "protocol/backend/stubs/rpc_methods.h"
#include "protocol/grpc/grpc_clients.h"
#include "protocol/grpc/session_metadata.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QTemporaryDir>

namespace kelvara::testing {

// A whole sign-in session over the local backend: persisted state in a
// temporary folder, secrets in memory, a refresher without back-off waits.
class SessionFixture : public AuthBackendFixture {
protected:
    void SetUp() override
    {
        AuthBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        qputenv("KELVARA_CA_FILE", addresses().caCertificatePath.toLocal8Bit());
        core::ServerConfig config;
        config.userServiceHost = addresses().host;
        config.userServicePort = addresses().grpcPort;
        config.timeoutMilliseconds = 10'000;
        clients.createGrpcClients(config, {.trustedRootsPem = protocol::trustedRootsPem()});
        ASSERT_TRUE(stateFolder.isValid());
        sessionSecrets = std::make_shared<auth::SessionSecrets>(secrets);
        restart();
    }

    void TearDown() override
    {
        calls.reset();
        authority.reset();
        refresher.reset();
        cubit.reset();
        AuthBackendFixture::TearDown();
    }

    // A new process: the storage and the keychain are all that carries over.
    void restart()
    {
        calls.reset();
        authority.reset();
        refresher.reset();
        if (cubit)
            QCoro::waitFor(cubit->secretsFlushed());
        cubit.reset();
        credentials().clearSession();
        auto built = QCoro::waitFor(core::PersistedStateStorage::build(worker, stateFolder.path()));
        ASSERT_TRUE(built.has_value());
        storage = *built;
        cubit = std::make_unique<auth::AuthCubit>(storage, sessionSecrets, credentials());
        cubit->setServerLogoff([this](models::TokensInfoEntity tokens) -> QCoro::Task<> {
            co_await api->logoff(std::move(tokens));
        });
        QCoro::waitFor(cubit->restore());
        RetryEnvironment quickRetries = systemRetryEnvironment();
        quickRetries.wait = [](std::chrono::microseconds) -> QCoro::Task<> {
            co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        };
        refresher = std::make_unique<auth::TokenRefresher>(*api, *cubit, quickRetries);
        authority = std::make_unique<auth::AuthSessionAuthority>(*cubit, *refresher);
        calls = std::make_unique<protocol::GrpcServerErrorMapper>(clients, *authority);
    }

    protocol::GrpcAuthInterceptor &credentials() { return clients.authInterceptor(); }

    models::TokensInfoEntity signInWithCode(const std::string &phone = "79001234567")
    {
        const auto reply =
            QCoro::waitFor(api->requestConfirmationCode(QString::fromStdString(phone), {}));
        const auto *payload =
            reply ? std::get_if<models::send_code_response::WithPayload>(&*reply) : nullptr;
        const auto *sent =
            payload ? std::get_if<models::code_payload::CodeSent>(&payload->codePayload) : nullptr;
        EXPECT_NE(sent, nullptr);
        if (!sent)
            return {};
        const auto signedIn = QCoro::waitFor(api->signInWithCode(
            std::stoi(marketplace().codeFor(phone).value_or("0")), sent->sticker));
        const auto *success =
            signedIn ? std::get_if<models::auth_response::Success>(&*signedIn) : nullptr;
        EXPECT_TRUE(success && success->payload.tokenInfoModel);
        if (!success || !success->payload.tokenInfoModel)
            return {};
        cubit->onMarketplaceSignedIn(*success->payload.tokenInfoModel);
        return *success->payload.tokenInfoModel;
    }

    QTemporaryDir stateFolder;
    std::shared_ptr<core::SerialWorker> worker =
        std::make_shared<core::SerialWorker>(QStringLiteral("state"));
    std::shared_ptr<core::PersistedStateStorage> storage;
    std::shared_ptr<auth::SessionSecrets> sessionSecrets;
    protocol::GrpcChannelClients clients;
    std::unique_ptr<auth::AuthCubit> cubit;
    std::unique_ptr<auth::TokenRefresher> refresher;
    std::unique_ptr<auth::AuthSessionAuthority> authority;
    std::unique_ptr<protocol::ServerErrorMapper> calls;
};

} // namespace kelvara::testing
