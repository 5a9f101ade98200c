#pragma once

#include "marketplace/sign_in_services.h"
#include "support/backend_fixture.h"

#include "features/auth/data/marketplace_auth_api.h"
#include "features/auth/data/marketplace_http_client.h"
#include "features/auth/data/request_headers_provider.h"
#include "platform/secure_store/memory_secure_store.h"

#include <QSslCertificate>
#include <QSslConfiguration>

#include <memory>

namespace kelvara::testing {

// The local backend with the sign-in services, and a marketplace client that
// trusts its throwaway CA.
class AuthBackendFixture : public BackendFixture {
protected:
    void configure(backend::LocalBackend &backend) override
    {
        m_services = backend::addSignInServices(backend, useTls());
    }

    void SetUp() override
    {
        BackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        secrets = std::make_shared<platform::MemorySecureStore>();
        headers = std::make_shared<auth::RequestHeadersProvider>(
            auth::RequestHeadersProvider::Identity{
                QStringLiteral("test-pc"), QStringLiteral("Kelvara"), QStringLiteral("1.2.3")},
            secrets);
        http = std::make_unique<auth::MarketplaceHttpClient>(addresses().httpBase(), headers,
                                                             trustingTls());
        api = std::make_unique<auth::MarketplaceAuthApi>(*http);
    }

    void TearDown() override
    {
        // Close the client's kept-alive connections first: the server waits for them.
        api.reset();
        http.reset();
        BackendFixture::TearDown();
    }

    QSslConfiguration trustingTls() const
    {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates(QSslCertificate::fromData(caCertificatePem()));
        return tls;
    }

    backend::SignInServices &services() { return *m_services; }
    backend::MarketplaceAuth &marketplace() { return m_services->marketplace; }

    std::shared_ptr<platform::MemorySecureStore> secrets;
    std::shared_ptr<auth::RequestHeadersProvider> headers;
    std::unique_ptr<auth::MarketplaceHttpClient> http;
    std::unique_ptr<auth::MarketplaceAuthApi> api;

private:
    std::unique_ptr<backend::SignInServices> m_services;
};

} // namespace kelvara::testing
