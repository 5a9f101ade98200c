#include "marketplace/sign_in_services.h"
#include "support/backend_fixture.h"

#include "base/state/failure_or_task.h"
#include "features/profile/data/avatar_upload_client.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QSslCertificate>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

const QByteArray kJpeg = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(2048, 'x');

class AvatarUploadClientTest : public BackendFixture {
protected:
    void configure(backend::LocalBackend &backend) override
    {
        services = backend::addSignInServices(backend, useTls());
    }
    void SetUp() override
    {
        BackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        services->accounts->addAccount("79001234567", {});
        token = services->marketplace.openSession("79001234567").accessToken;
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates(QSslCertificate::fromData(caCertificatePem()));
        client = std::make_unique<profile::AvatarUploadClient>(
            addresses().httpBase(), tls,
            [this] {
                return profile::AvatarUploadClient::Headers{
                    {"Authorization", "Bearer " + QByteArray::fromStdString(token)}};
            },
            [this]() -> QCoro::Task<bool> {
                ++renewals;
                token = services->marketplace.openSession("79001234567").accessToken;
                co_return true;
            });
    }
    void TearDown() override
    {
        client.reset();
        BackendFixture::TearDown();
    }

    std::unique_ptr<backend::SignInServices> services;
    std::string token;
    int renewals = 0;
    std::unique_ptr<profile::AvatarUploadClient> client;
};

TEST_F(AvatarUploadClientTest, UploadsAJpegUnderAFreshName)
{
    const auto first = QCoro::waitFor(client->upload(kJpeg));
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(first->contains(u"/upload/avatars/"_s));
    QCoro::waitFor(client->upload(kJpeg));
    const auto uploads = services->avatars->uploads();
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_TRUE(uploads[0].fileName.ends_with(".jpeg"));
    EXPECT_NE(uploads[0].fileName, uploads[1].fileName);
    EXPECT_EQ(uploads[0].contentType, "image/jpeg");
}

TEST_F(AvatarUploadClientTest, ChecksSizeAndTypeBeforeSending)
{
    const auto tooLarge = QCoro::waitFor(
        client->upload(kJpeg + QByteArray(profile::AvatarUploadClient::kMaxBytes, 'x')));
    ASSERT_FALSE(tooLarge.has_value());
    EXPECT_TRUE(tooLarge.error().is<FileTooLargeFailure>());
    const auto notJpeg = QCoro::waitFor(client->upload("GIF89a not a photo"));
    ASSERT_FALSE(notJpeg.has_value());
    EXPECT_TRUE(notJpeg.error().is<LoadAvatarFailure>());
    EXPECT_TRUE(services->avatars->uploads().empty());
}

TEST_F(AvatarUploadClientTest, AnExpiredSessionIsRenewedOnceAndTheUploadRepeated)
{
    services->marketplace.expireAccessTokens();
    const auto uploaded = QCoro::waitFor(client->upload(kJpeg));
    EXPECT_TRUE(uploaded.has_value());
    EXPECT_EQ(renewals, 1);
}

TEST_F(AvatarUploadClientTest, AServerRefusalIsAFailure)
{
    services->avatars->setFailing(true);
    const auto uploaded = QCoro::waitFor(client->upload(kJpeg));
    ASSERT_FALSE(uploaded.has_value());
    EXPECT_TRUE(uploaded.error().is<LoadAvatarFailure>());
}

TEST_F(AvatarUploadClientTest, ARunningUploadCanBeCancelled)
{
    auto running = client->upload(kJpeg + QByteArray(4 * 1024 * 1024, 'x'));
    client->cancel();
    const auto uploaded = QCoro::waitFor(std::move(running));
    ASSERT_FALSE(uploaded.has_value());
    EXPECT_TRUE(uploaded.error().is<CancelledFailure>());
}

} // namespace
} // namespace kelvara::testing
