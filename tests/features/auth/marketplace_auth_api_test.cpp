#include "auth_backend_fixture.h"

#include <QCoroTask>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

constexpr char kPhone[] = "79001234567";

class MarketplaceAuthApiTest : public AuthBackendFixture {
protected:
    models::code_payload::CodeSent requestCode()
    {
        const auto reply =
            QCoro::waitFor(api->requestConfirmationCode(QString::fromLatin1(kPhone), {}));
        EXPECT_TRUE(reply.has_value());
        const auto *payload =
            reply ? std::get_if<models::send_code_response::WithPayload>(&*reply) : nullptr;
        const auto *sent =
            payload ? std::get_if<models::code_payload::CodeSent>(&payload->codePayload) : nullptr;
        return sent ? *sent : models::code_payload::CodeSent{};
    }

    models::TokensInfoEntity signIn()
    {
        const auto sent = requestCode();
        const int code = std::stoi(marketplace().codeFor(kPhone).value_or("0"));
        const auto reply = QCoro::waitFor(api->signInWithCode(code, sent.sticker));
        EXPECT_TRUE(reply.has_value());
        const auto *success =
            reply ? std::get_if<models::auth_response::Success>(&*reply) : nullptr;
        EXPECT_NE(success, nullptr);
        return success && success->payload.tokenInfoModel ? *success->payload.tokenInfoModel
                                                          : models::TokensInfoEntity{};
    }
};

TEST_F(MarketplaceAuthApiTest, CodeRequestSendsTheBodyAndTheClientIdentity)
{
    requestCode();
    requestCode(); // answered with a resend wait, but stamped the same way
    const auto requests = marketplace().requests();
    ASSERT_EQ(requests.size(), 2u);
    const auto body = nlohmann::json::parse(requests[0].body);
    EXPECT_EQ(body, (nlohmann::json{
                        {"phone_number", kPhone}, {"captcha_token", ""}, {"save_push", true}}));
    const auto header = [&](int i, const char *name) {
        const auto found = requests[i].headers.find(name);
        return found == requests[i].headers.end() ? std::string("<none>") : found->second;
    };
    EXPECT_EQ(header(0, "zq-apptype"), "windows");
    EXPECT_EQ(header(0, "zq-appversion"), "v1.2.3");
    EXPECT_EQ(header(0, "app-store"), "Kelvara website");
    EXPECT_EQ(header(0, "devicename"), "test-pc");
    EXPECT_EQ(header(0, "content-type"), "application/json");
    EXPECT_FALSE(header(0, "deviceid").empty());
    EXPECT_EQ(header(0, "deviceid"), header(1, "deviceid"));
    EXPECT_NE(header(0, "x-request-id"), header(1, "x-request-id"));
    // The id outlives the client: it is kept in the secret store.
    const auto stored = QCoro::waitFor(secrets->read(u"authv3_device_id"_s));
    ASSERT_TRUE(stored && *stored);
    EXPECT_EQ((*stored)->toStdString(), header(0, "deviceid"));
}

TEST_F(MarketplaceAuthApiTest, CodeSignInTakesTheTokensFromTheCookiesNotTheBody)
{
    const auto tokens = signIn();
    const auto sessions = marketplace().sessions();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(tokens.accessToken.toStdString(), sessions[0].accessToken);
    EXPECT_EQ(tokens.zqxRefresh.token.toStdString(), sessions[0].refreshToken);
    EXPECT_EQ(tokens.zqxValidationKey.token.toStdString(), sessions[0].validationKey);
    EXPECT_TRUE(tokens.zqxRefresh.expireAt.endsWith(u"GMT"_s));
}

TEST_F(MarketplaceAuthApiTest, SlideAndConfirmRenewTheTokenSet)
{
    const auto first = signIn();
    const auto slid = QCoro::waitFor(api->slide(first));
    ASSERT_TRUE(slid.has_value());
    const auto *success = std::get_if<models::slide_auth_response::Success>(&*slid);
    ASSERT_NE(success, nullptr);
    ASSERT_TRUE(success->payload.tokenInfo);
    const auto next = *success->payload.tokenInfo;
    EXPECT_NE(next.zqxRefresh.token, first.zqxRefresh.token);
    const auto confirmed = QCoro::waitFor(api->confirmSlide(success->payload.sticker, next));
    ASSERT_TRUE(confirmed.has_value());
    EXPECT_TRUE(std::holds_alternative<models::confirm_slide_auth_response::Success>(*confirmed));
    EXPECT_TRUE(marketplace().phoneOfAccessToken(next.accessToken.toStdString()).has_value());
    EXPECT_FALSE(marketplace().phoneOfAccessToken(first.accessToken.toStdString()).has_value());
}

TEST_F(MarketplaceAuthApiTest, SlideWithoutCookiesFailsWithTheCookieReason)
{
    const auto tokens = signIn();
    auto switches = marketplace().switches();
    switches.slideWithoutCookies = true;
    marketplace().setSwitches(switches);
    const auto slid = QCoro::waitFor(api->slide(tokens));
    ASSERT_FALSE(slid.has_value());
    ASSERT_TRUE(slid.error().is<kelvara::UnexpectedFailure>());
    EXPECT_EQ(slid.error().as<kelvara::UnexpectedFailure>()->error,
              u"Failed to extract tokens or set-cookie header from response"_s);
}

TEST_F(MarketplaceAuthApiTest, LogoffSendsTheAccessTokenAndBothCookies)
{
    const auto tokens = signIn();
    const auto reply = QCoro::waitFor(api->logoff(tokens));
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->result, 0);
    const auto last = marketplace().requests().back();
    EXPECT_EQ(last.path, "/v2/auth/logoff");
    EXPECT_EQ(last.headers.find("access-token")->second, tokens.accessToken.toStdString());
    EXPECT_EQ(last.headers.find("cookie")->second,
              "zqx-refresh=" + tokens.zqxRefresh.token.toStdString() +
                  "; zqx-validation-key=" + tokens.zqxValidationKey.token.toStdString());
    EXPECT_TRUE(marketplace().sessions().empty());
}

TEST_F(MarketplaceAuthApiTest, AnUnreachableServiceIsAFailureNotAHang)
{
    auth::MarketplaceHttpClient closed(QUrl(u"https://127.0.0.1:1"_s), headers, trustingTls());
    auth::MarketplaceAuthApi unreachable(closed);
    const auto reply = QCoro::waitFor(unreachable.requestConfirmationCode(u"7900"_s, {}));
    ASSERT_FALSE(reply.has_value());
    EXPECT_TRUE(reply.error().is<kelvara::ConnectionFailure>());
}

} // namespace
} // namespace kelvara::testing
