/*
 * Runs the avatar upload client against the local backend and reads back the uploads that the
 * backend recorded. The fixture's client gets two callbacks that share the token member: one
 * builds the request headers from it, the other replaces it when the session has to be renewed.
 * Tests wait on the returned tasks with QCoro::waitFor, which keeps the event loop turning. The
 * last test leaves the fixture aside and points clients with tight reply limits at servers that
 * redirect or never finish answering.
 */
#include "marketplace/sign_in_services.h"
#include "support/backend_fixture.h"
#include "support/hostile_http_server.h"

#include "base/state/failure_or_task.h"
#include "features/profile/data/avatar_upload_client.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QSslCertificate>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

// Only the first four bytes are those of a JPEG and the other 2048 are filler, so these tests pass
// only while the client judges the type by the start of the data.
const QByteArray kJpeg = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(2048, 'x');

class AvatarUploadClientTest : public BackendFixture {
protected:
    void configure(backend::LocalBackend &backend) override
    {
        // SetUp uses services right after the base class's SetUp, so the base has to have called
        // this by then.
        services = backend::addSignInServices(backend, useTls());
    }
    void SetUp() override
    {
        BackendFixture::SetUp();
        // A fatal failure in the base class's SetUp returns only from that function, so it has to
        // be checked here before the services are used.
        if (HasFatalFailure())
            return;
        services->accounts->addAccount("79001234567", {});
        token = services->marketplace.openSession("79001234567").accessToken;
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // Replaces the list of authorities instead of adding to it, so only the fixture's own
        // certificate authority is accepted.
        tls.setCaCertificates(QSslCertificate::fromData(caCertificatePem()));
        client = std::make_unique<profile::AvatarUploadClient>(
            addresses().httpBase(),
            std::make_shared<protocol::AuthorizedHttpClient>(
                tls,
                [this] { return protocol::guestSessionHeaders(QString::fromStdString(token)); },
                [this]() -> QCoro::Task<bool> {
                    // Stores the new token before answering true. The header callback reads the
                    // member whenever it is called, so a request repeated after this carries the
                    // new token.
                    ++renewals;
                    token = services->marketplace.openSession("79001234567").accessToken;
                    co_return true;
                }));
    }
    void TearDown() override
    {
        // The client's callbacks use this fixture and its services, so it goes before the backend
        // is taken down.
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
    // The same bytes were sent twice, so the name can't come from the content alone.
    EXPECT_NE(uploads[0].fileName, uploads[1].fileName);
    EXPECT_EQ(uploads[0].contentType, "image/jpeg");
}

TEST_F(AvatarUploadClientTest, ChecksSizeAndTypeBeforeSending)
{
    // Starts as a valid JPEG and exceeds the limit by the 2052 bytes of kJpeg, so size is the only
    // ground for refusal.
    const auto tooLarge = QCoro::waitFor(
        client->upload(kJpeg + QByteArray(profile::AvatarUploadClient::kMaxBytes, 'x')));
    ASSERT_FALSE(tooLarge.has_value());
    EXPECT_TRUE(tooLarge.error().is<FileTooLargeFailure>());
    const auto notJpeg = QCoro::waitFor(client->upload("GIF89a not a photo"));
    ASSERT_FALSE(notJpeg.has_value());
    EXPECT_TRUE(notJpeg.error().is<LoadAvatarFailure>());
    // Both refusals happened in the client: the backend recorded no upload.
    EXPECT_TRUE(services->avatars->uploads().empty());
}

TEST_F(AvatarUploadClientTest, AnExpiredSessionIsRenewedOnceAndTheUploadRepeated)
{
    // The token held by the client is now out of date, so the first try is refused, the callback
    // renews it and the second try succeeds.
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
    // A QCoro task starts running when it is called, so the upload is under way when cancel()
    // comes. The event loop has not turned in between, so the upload can't have finished. The 4 MB
    // must stay within the client's size limit, or the failure would be FileTooLargeFailure.
    auto running = client->upload(kJpeg + QByteArray(qsizetype{4} * 1024 * 1024, 'x'));
    client->cancel();
    const auto uploaded = QCoro::waitFor(std::move(running));
    ASSERT_FALSE(uploaded.has_value());
    EXPECT_TRUE(uploaded.error().is<CancelledFailure>());
}

// The photo and the session's token never follow a redirect to another host, and an answer
// that does not end is cut off.
TEST(AvatarUploadHostileServer, RefusesForeignRedirectsAndEndlessAnswers)
{
    const std::string endpoint = "/upload/api/v1/avatar";
    HostileHttpServer redirecting("127.0.0.1", {{endpoint, "/redirect"}});
    HostileHttpServer endless("127.0.0.1", {{endpoint, "/endless"}});
    // A second loopback address counts as another host while staying on the same machine.
    HostileHttpServer elsewhere("127.0.0.2", {{endpoint, "/json"}});
    redirecting.redirectTo(elsewhere.url(QString::fromStdString(endpoint)));
    // The token is a fixed word and the renewal answers false, so no new session is tried. The
    // limits are small to make an endless answer end within seconds.
    const auto clientFor = [](const HostileHttpServer &server) {
        return std::make_unique<profile::AvatarUploadClient>(
            server.url({}),
            std::make_shared<protocol::AuthorizedHttpClient>(
                QSslConfiguration::defaultConfiguration(),
                [] { return protocol::guestSessionHeaders(u"secret"_s); },
                []() -> QCoro::Task<bool> { co_return false; }),
            net::ReplyLimits{qint64{64} * 1024, std::chrono::seconds(5), std::chrono::seconds(2)});
    };
    auto redirected = clientFor(redirecting);
    const auto upload = QCoro::waitFor(redirected->upload(kJpeg));
    ASSERT_FALSE(upload.has_value());
    EXPECT_TRUE(upload.error().is<ConnectionFailure>())
        << failureText(upload.error()).toStdString();
    const auto removal = QCoro::waitFor(redirected->remove());
    ASSERT_FALSE(removal.has_value());
    // Covers both calls above: neither the upload nor the removal was carried over to the
    // redirect's target.
    EXPECT_TRUE(elsewhere.requests().empty()) << "the other host saw a request";

    auto cutOff = clientFor(endless);
    // The baseline is taken and the peak reset just before the upload, so memory used earlier does
    // not count.
    const long long before = residentBytes();
    resetPeakResident();
    const auto answer = QCoro::waitFor(cutOff->upload(kJpeg));
    ASSERT_FALSE(answer.has_value());
    EXPECT_TRUE(answer.error().is<LoadAvatarFailure>())
        << failureText(answer.error()).toStdString();
    // The answer's cap is 64 kB; unbounded, the HTTP thread reads hundreds of megabytes.
    if (kelvara::testing::kResidentFiguresHold) {
        // 16 MB is 256 times the answer's cap, which leaves room for other allocations and still
        // catches a reply read without bound.
        EXPECT_LT(peakResidentBytes() - before, 16LL * 1024 * 1024);
    }
}

} // namespace
} // namespace kelvara::testing
