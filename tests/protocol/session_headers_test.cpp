// The HTTP side of the session: which headers a request to the web endpoints gets.
#include "protocol/http/session_headers.h"

#include <QNetworkRequest>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::protocol {
namespace {

QNetworkRequest sent(const QString &url, const std::optional<SessionHeaders> &session)
{
    QNetworkRequest request{QUrl(url)};
    request.setRawHeader("authorization", "Bearer stale");
    request.setRawHeader("accept", "application/json");
    addSessionHeaders(request, session);
    return request;
}

TEST(SessionHeaders, EachSignInStateGivesItsHeadersAndReplacesStaleOnes)
{
    const QString upload = u"https://kelvara.example/upload/api/v1/avatar"_s;

    const auto marketplace = sent(upload, marketplaceSessionHeaders(u"at"_s, u"vk"_s));
    EXPECT_EQ(marketplace.rawHeader("authorization"), "Bearer at");
    EXPECT_EQ(marketplace.rawHeader("zqx-validation-key"), "vk");
    EXPECT_EQ(marketplace.rawHeader("accept"), "application/json");

    const auto guest = sent(upload, guestSessionHeaders(u"gt"_s));
    EXPECT_EQ(guest.rawHeader("authorization"), "Bearer gt");
    EXPECT_FALSE(guest.hasRawHeader("zqx-validation-key"));

    const auto signedOut = sent(upload, std::nullopt);
    EXPECT_EQ(signedOut.rawHeader("authorization"), "Bearer stale"); // nothing added
    EXPECT_FALSE(signedOut.hasRawHeader("zqx-validation-key"));
}

TEST(SessionHeaders, CredentialsGoInTheClearOnlyToThisMachine)
{
    const auto session = marketplaceSessionHeaders(u"at"_s, u"vk"_s);
    struct Case {
        const char16_t *url;
        bool carries;
    };
    const Case cases[] = {
        {u"https://kelvara.example/internal/feedback", true},
        {u"http://127.0.0.1:8080/internal/feedback", true},
        {u"http://localhost:8080/internal/feedback", true},
        {u"http://[::1]:8080/internal/feedback", true},
        {u"http://kelvara.example/internal/feedback", false},
        {u"http://127.0.0.1.example/internal/feedback", false},
        {u"ftp://kelvara.example/file", false},
    };
    for (const Case &c : cases) {
        const auto request = sent(QString::fromUtf16(c.url), session);
        EXPECT_EQ(request.hasRawHeader("zqx-validation-key"), c.carries)
            << QString::fromUtf16(c.url).toStdString();
    }
}

} // namespace
} // namespace kelvara::protocol
