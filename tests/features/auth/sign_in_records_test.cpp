/*
 * Checks the rules around the sign-in data: which marketplace address a configuration document
 * yields, which registration names and e-mails are refused, and that the HTTP client turns away a
 * server it cannot verify. The first three call plain functions, two of them over tables of cases,
 * while the last sends a request to the fixture's local server.
 */
#include "session_fixture.h"

#include "core/texts/email_address.h"
#include "features/auth/data/marketplace_address.h"
#include "features/auth/state/zq_auth_registration_bloc.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

TEST(MarketplaceAddress, TheConfigurationKeyOrTheDefault)
{
    const QUrl fallback(QString::fromLatin1(auth::kDefaultMarketplaceAuthUrl));
    const struct {
        const char *document;
        QUrl expected;
    } cases[] = {
        {R"({"kelvaraMainUrl": "https://kelvara.app"})", fallback},
        {R"({"marketplaceAuthUrl": "https://auth.example.org/base"})",
         QUrl(u"https://auth.example.org/base"_s)},
        {R"({"marketplaceAuthUrl": "http://127.0.0.1:8443"})", QUrl(u"http://127.0.0.1:8443"_s)},
        {R"({"marketplaceAuthUrl": "http://auth.example.org"})",
         fallback}, // plain text off loopback
        {R"({"marketplaceAuthUrl": "ftp://auth.example.org"})", fallback},
        {R"({"marketplaceAuthUrl": 42})", fallback},
        {"not json", fallback},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.document);
        EXPECT_EQ(auth::marketplaceAuthBase(QByteArray(c.document)), c.expected);
    }
}

TEST(RegistrationRules, NameFailures)
{
    EXPECT_EQ(auth::registrationNameFailure(QString()), Failure(NameRequiredFailure{}));
    // Judged without the outer spaces, so "  a " counts as one character.
    EXPECT_EQ(auth::registrationNameFailure(u"  a "_s), Failure(NameTooShortFailure{}));
    EXPECT_EQ(auth::registrationNameFailure(u"Ivan"_s), std::nullopt);
    EXPECT_EQ(failureMessage(Failure(NameRequiredFailure{}), Language::en), u"Must be filled"_s);
    EXPECT_EQ(failureMessage(Failure(NameTooShortFailure{}), Language::ru),
              u"Имя должно состоять не менее чем из двух символов"_s);
}

TEST(EmailRule, WholeTextMatchesTheFormPattern)
{
    const struct {
        QString email;
        bool valid;
    } cases[] = {
        {u"ivan@example.org"_s, true},
        {u"ivan.petrov+work@mail.example.ru"_s, true},
        {u"\"ivan petrov\"@example.org"_s, true},
        {u"ivan@[192.168.0.1]"_s, true},
        {u"иван@example.org"_s, true},
        {u"ivan@"_s, false},
        {u"ivan@example"_s, false},
        {u"ivan@example.r"_s, false},
        {u"iv an@example.org"_s, false},
        {u"ivan..petrov@example.org"_s, false},
        {u" ivan@example.org"_s, false},
        {u"ivan@exa_mple.org"_s, false},
        {QString(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.email.toStdString());
        EXPECT_EQ(isValidEmail(c.email), c.valid);
    }
}

} // namespace
} // namespace kelvara::testing

#include "features/auth/data/marketplace_auth_api.h"

namespace kelvara::testing {
namespace {

class MarketplaceTlsTest : public AuthBackendFixture {};

TEST_F(MarketplaceTlsTest, AServerOutsideTheTrustedRootsIsRefused)
{
    // Built with Qt's default TLS settings, whose trusted roots do not cover the local server's
    // certificate.
    auth::MarketplaceHttpClient untrusting(addresses().httpBase(), headers,
                                           QSslConfiguration::defaultConfiguration());
    auth::MarketplaceAuthApi api(untrusting);
    const auto reply = QCoro::waitFor(api.requestConfirmationCode(u"79001234567"_s, {}));
    EXPECT_FALSE(reply.has_value());
    // The handshake fails before a request is written, so the phone number is not sent either.
    EXPECT_EQ(marketplace().callsTo("/v2/code/zq-captcha"), 0) << "nothing reached the server";
}

} // namespace
} // namespace kelvara::testing
