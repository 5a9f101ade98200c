// What the keychain holds may be anything: a session reads back only when it is whole and of
// the kind asked for.
#include "features/auth/data/session_secrets.h"
#include "platform/secure_store/memory_secure_store.h"

#include <QCoroTask>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

TEST(SessionSecrets, ReadBackOnlyWholeSessionsOfTheAskedKind)
{
    auto store = std::make_shared<platform::MemorySecureStore>();
    auth::SessionSecrets secrets(store);
    secrets.store(models::GuestAuthenticated{{u"guest-token"_s}});
    const auto loaded = QCoro::waitFor(secrets.load(models::GuestAuthenticated{}));
    ASSERT_TRUE(loaded && std::holds_alternative<models::GuestAuthenticated>(*loaded));
    EXPECT_EQ(std::get<models::GuestAuthenticated>(*loaded).userCredentials->accessToken,
              u"guest-token"_s);
    EXPECT_EQ(QCoro::waitFor(secrets.load(models::AuthenticatedViaZq{})), std::nullopt);

    for (const char *kept :
         {R"({"kind":5,"secret":{"accessToken":"t"}})",
          R"({"kind":null,"secret":{"accessToken":"t"}})", R"({"secret":{"accessToken":"t"}})",
          R"({"kind":"guestAuthenticated","secret":null})",
          R"({"kind":"guestAuthenticated","secret":{"accessToken":1}})", "[]", "{not json"}) {
        SCOPED_TRACE(kept);
        ASSERT_TRUE(QCoro::waitFor(store->write(u"authSession"_s, QString::fromUtf8(kept))));
        EXPECT_EQ(QCoro::waitFor(secrets.load(models::GuestAuthenticated{})), std::nullopt);
    }
}

} // namespace
} // namespace kelvara::testing
