#include "client_home.h"
#include "platform/secure_store/keychain_secure_store.h"
#include "support/backend_process.h"
#include "support/client_process.h"

#include <QCoroTask>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The media engine and what it brings along, by file-name prefix.
const QStringList kMediaLibraries = {u"libgst"_s,           u"libnice"_s, u"libQt6Multimedia"_s,
                                     u"libkelvara_media"_s, u"libv4l"_s,  u"libpulse"_s};

// A guest's home is no use of media: the client that opens on it maps no media library until
// the pre-join screen or a room asks for the engine.
class HomeFootprint : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_backendFiles.isValid());
        ASSERT_TRUE(m_backend.start(m_backendFiles.path())) << m_backend.output().toStdString();
        m_environment = m_home.environment();
        m_environment.insert(u"KELVARA_NETWORK_CONFIG"_s, m_backend.networkConfigFile());
        m_environment.insert(u"KELVARA_CA_FILE"_s, m_backend.caCertificateFile());
    }

    // The keychain of the test command's session outlives the test: the guest's entries go.
    void TearDown() override
    {
        kelvara::platform::KeychainSecureStore keychain(u"kelvara"_s);
        for (const QString &key : {u"authSession"_s, u"authv3_device_id"_s})
            static_cast<void>(QCoro::waitFor(keychain.remove(key)));
    }

    ClientHome m_home;
    QTemporaryDir m_backendFiles;
    kelvara::testing::BackendProcess m_backend;
    QProcessEnvironment m_environment;
};

TEST_F(HomeFootprint, AGuestsHomeMapsNoMediaLibrary)
{
    QByteArray why;
    ASSERT_TRUE(kelvara::testing::prepareGuestSession(QString::fromUtf8(KELVARA_GUEST_SESSION_PATH),
                                                      m_environment, &why))
        << why.toStdString();

    kelvara::testing::ClientProcess client(m_environment);
    ASSERT_TRUE(client.start(QString::fromUtf8(KELVARA_CLIENT_PATH)));
    ASSERT_TRUE(client.waitForOutput("route: meeting")) << client.output().toStdString();
    // The home's start ends with the stored background choice read back; what it sets off has
    // run once the client is idle.
    ASSERT_TRUE(client.waitForOutput("Loaded selected background"))
        << client.output().toStdString();
    ASSERT_TRUE(client.waitUntilIdle()) << client.output().toStdString();

    const QStringList libraries = client.librariesNow();
    ASSERT_FALSE(libraries.isEmpty());
    EXPECT_EQ(kelvara::testing::librariesNamed(libraries, kMediaLibraries), QStringList{})
        << client.output().toStdString();
}

} // namespace
