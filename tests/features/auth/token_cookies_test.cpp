#include "features/auth/data/token_cookies.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::auth {
namespace {

const QByteArray kRefresh =
    "zqx-refresh=r1; Path=/; Expires=Wed, 21 Oct 2026 07:28:00 GMT; HttpOnly";
const QByteArray kKey =
    "zqx-validation-key=v1; Path=/; Expires=Thu, 22 Oct 2026 07:28:00 GMT; HttpOnly";

TEST(TokenCookies, TakesBothTokensAndTheirExpiryTexts)
{
    const auto tokens = parseTokenCookies({kRefresh, kKey}, u"acc"_s);
    ASSERT_TRUE(tokens.has_value()) << tokens.error().toStdString();
    EXPECT_EQ(tokens->accessToken, u"acc"_s);
    EXPECT_EQ(tokens->zqxRefresh.token, u"r1"_s);
    EXPECT_EQ(tokens->zqxRefresh.expireAt, u"Wed, 21 Oct 2026 07:28:00 GMT"_s);
    EXPECT_EQ(tokens->zqxValidationKey.token, u"v1"_s);
    EXPECT_EQ(tokens->zqxValidationKey.expireAt, u"Thu, 22 Oct 2026 07:28:00 GMT"_s);
}

TEST(TokenCookies, ReadsTheCookieFormsTheServerMaySend)
{
    struct Case {
        const char *name;
        QList<QByteArray> cookies;
        QString refresh;
        QString refreshExpiry;
    };
    const Case cases[] = {
        {"expiry after other attributes",
         {"zqx-refresh=r; HttpOnly; Expires=E1", kKey},
         u"r"_s,
         u"E1"_s},
        {"blanks around the segment",
         {"zqx-refresh=r;   Expires=E2  ; Path=/", kKey},
         u"r"_s,
         u"E2"_s},
        {"value holding '='", {"zqx-refresh=a=b=c; Expires=E3", kKey}, u"c"_s, u"E3"_s},
        {"set twice: last value, first expiry",
         {"zqx-refresh=old; Expires=E4", "zqx-refresh=new; Expires=E5", kKey},
         u"new"_s,
         u"E4"_s},
        {"first occurrence without expiry",
         {"zqx-refresh=old; Path=/", "zqx-refresh=new; Expires=E6", kKey},
         u"new"_s,
         u"E6"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto tokens = parseTokenCookies(c.cookies, u"a"_s);
        ASSERT_TRUE(tokens.has_value()) << tokens.error().toStdString();
        EXPECT_EQ(tokens->zqxRefresh.token, c.refresh);
        EXPECT_EQ(tokens->zqxRefresh.expireAt, c.refreshExpiry);
    }
}

TEST(TokenCookies, FailsWithTheReasonWhenSomethingIsMissing)
{
    struct Case {
        const char *name;
        QList<QByteArray> cookies;
        QString error;
    };
    const Case cases[] = {
        {"only the refresh cookie",
         {kRefresh},
         u"Failed to extract tokens from set-cookie header"_s},
        {"leading blank is not the cookie",
         {" " + kRefresh, kKey},
         u"Failed to extract tokens from set-cookie header"_s},
        {"attribute in lower case",
         {"zqx-refresh=r; expires=E", "zqx-validation-key=v; expires=E"},
         u"Failed to extract expiration date for zqx-refresh"_s},
        {"key without expiry",
         {kRefresh, "zqx-validation-key=v; Path=/"},
         u"Failed to extract expiration date for zqx-validation-key"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto tokens = parseTokenCookies(c.cookies, u"a"_s);
        ASSERT_FALSE(tokens.has_value());
        EXPECT_EQ(tokens.error(), c.error);
    }
}

TEST(TokenCookies, CookieHeaderCarriesBothTokens)
{
    const models::TokensInfoEntity tokens{u"a"_s, {u"r"_s, u"e"_s}, {u"v"_s, u"e"_s}};
    EXPECT_EQ(tokenCookieHeader(tokens), "zqx-refresh=r; zqx-validation-key=v");
}

} // namespace
} // namespace kelvara::auth
