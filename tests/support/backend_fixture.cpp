#include "support/backend_fixture.h"

namespace kelvara::testing {

void BackendFixture::SetUp()
{
    ASSERT_TRUE(m_certificates.isValid());
    startOn({});
}

void BackendFixture::stopBackend()
{
    m_backend->stop();
    m_backend.reset();
}

void BackendFixture::startAgain()
{
    startOn(m_addresses);
}

void BackendFixture::startOn(const backend::BackendAddresses &ports)
{
    backend::LocalBackend::Options options;
    options.tls = useTls();
    options.certificateFolder = m_certificates.path();
    options.grpcPort = ports.grpcPort;
    options.httpPort = ports.httpPort;
    options.realtimePort = ports.realtimePort;
    options.supportChatPort = ports.supportChatPort;
    auto made = backend::LocalBackend::create(options);
    ASSERT_TRUE(made.has_value()) << made.error().toStdString();
    m_backend = std::move(*made);
    configure(*m_backend);
    auto started = m_backend->start();
    ASSERT_TRUE(started.has_value()) << started.error().toStdString();
    m_addresses = *started;
}

void BackendFixture::TearDown()
{
    if (m_backend)
        m_backend->stop();
}

QByteArray BackendFixture::caCertificatePem() const
{
    return m_backend->certificates() ? m_backend->certificates()->caCertificatePem() : QByteArray();
}

} // namespace kelvara::testing
