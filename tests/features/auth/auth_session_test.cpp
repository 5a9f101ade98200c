#include "base/values/json_form.h"
#include "session_fixture.h"

#include "base/values/fields.h"

#include <QCoroTimer>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

using Outcome = auth::TokenRefresher::Outcome;

// Answers reads a while later, as a keychain over D-Bus does.
class SlowSecureStore final : public platform::SecureStore {
public:
    explicit SlowSecureStore(std::shared_ptr<platform::SecureStore> inner)
        : m_inner(std::move(inner))
    {
    }
    QCoro::Task<platform::SecureResult<std::optional<QString>>> read(QString key) override
    {
        co_await QCoro::sleepFor(std::chrono::milliseconds(30));
        auto reading = m_inner->read(std::move(key));
        co_return co_await reading;
    }
    QCoro::Task<platform::SecureResult<void>> write(QString key, QString value) override
    {
        return m_inner->write(std::move(key), std::move(value));
    }
    QCoro::Task<platform::SecureResult<void>> remove(QString key) override
    {
        return m_inner->remove(std::move(key));
    }

private:
    std::shared_ptr<platform::SecureStore> m_inner;
};

class AuthSessionTest : public SessionFixture {
protected:
    QByteArray everyFileWritten()
    {
        QCoro::waitFor(cubit->secretsFlushed());
        // Writes are serialised: once this one is done, every earlier one is on disk.
        QCoro::waitFor(storage->persistStateEntry("writeBarrier", Json::object()));
        QByteArray all;
        QDirIterator files(stateFolder.path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly))
                all += file.readAll();
        }
        return all;
    }

    void expectNoSecretOnDisk()
    {
        const QByteArray disk = everyFileWritten();
        ASSERT_FALSE(disk.isEmpty());
        for (const std::string &secret : marketplace().issuedSecrets())
            EXPECT_FALSE(disk.contains(QByteArray::fromStdString(secret)))
                << "found on disk: a secret";
    }
};

TEST_F(AuthSessionTest, AMarketplaceSessionSurvivesARestartWithItsTokensOnlyInTheKeychain)
{
    const auto tokens = signInWithCode();
    ASSERT_FALSE(tokens.accessToken.isEmpty());
    ASSERT_TRUE(credentials().metadata().has_value());
    EXPECT_EQ(credentials().metadata()->value(u"authorization"_s),
              u"Bearer "_s + tokens.accessToken);
    EXPECT_EQ(credentials().metadata()->value(u"zqx-validation-key"_s),
              tokens.zqxValidationKey.token);
    expectNoSecretOnDisk();

    restart();
    EXPECT_EQ(models::asSignedInWithZq(cubit->state()), tokens);
    ASSERT_TRUE(credentials().metadata().has_value());
    EXPECT_EQ(credentials().metadata()->value(u"authorization"_s),
              u"Bearer "_s + tokens.accessToken);
}

TEST_F(AuthSessionTest, AGuestCarriesOnlyItsBearerToken)
{
    signInWithCode();
    cubit->completeGuestSignIn(models::GuestCredentials{u"guest-token"_s});
    ASSERT_TRUE(credentials().metadata().has_value());
    EXPECT_EQ(credentials().metadata()->size(), 1);
    EXPECT_EQ(credentials().metadata()->value(u"authorization"_s), u"Bearer guest-token"_s);
    restart();
    EXPECT_TRUE(models::isGuestSignedIn(cubit->state()));
}

TEST_F(AuthSessionTest, AStoredStateThatCannotBeResumedRestoresSignedOut)
{
    struct Case {
        const char *name;
        const char *entry;
        models::AuthCubitState expected;
    };
    const Case cases[] = {
        {"unknown tag", R"({"authState": {"runtimeType": "signedInSomehow"}})",
         models::UnAuthenticated{}},
        {"no flag", R"({"authState": {"runtimeType": "unAuthenticated"}})",
         models::UnAuthenticated{}},
        {"flag kept",
         R"({"authState": {"runtimeType": "unAuthenticated", "isAccountNotExist": true}})",
         models::UnAuthenticated{true}},
        {"marketplace without keychain secrets",
         R"({"authState": {"runtimeType": "authenticatedViaZq"}})", models::UnAuthenticated{}},
        {"not an object", R"("garbage")", models::UnAuthenticated{}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QCoro::waitFor(sessionSecrets->flushed());
        QCoro::waitFor(secrets->remove(u"authSession"_s));
        QCoro::waitFor(storage->persistStateEntry(auth::kAuthStateKey, Json::parse(c.entry)));
        restart();
        EXPECT_EQ(cubit->state(), c.expected);
        EXPECT_FALSE(credentials().metadata().has_value());
    }
}

TEST_F(AuthSessionTest, SigningOutLogsOffAndForgetsEverySecret)
{
    const auto tokens = signInWithCode();
    QCoro::waitFor(cubit->signOut());
    EXPECT_EQ(cubit->state(), models::AuthCubitState(models::UnAuthenticated{}));
    EXPECT_FALSE(credentials().metadata().has_value());
    EXPECT_EQ(marketplace().callsTo("/v2/auth/logoff"), 1);
    EXPECT_TRUE(marketplace().sessions().empty());
    QCoro::waitFor(cubit->secretsFlushed());
    const auto kept = QCoro::waitFor(secrets->read(u"authSession"_s));
    ASSERT_TRUE(kept.has_value());
    EXPECT_FALSE(kept->has_value());
    expectNoSecretOnDisk();
}

TEST_F(AuthSessionTest, SigningOutStillWorksWhenTheLogoffFails)
{
    signInWithCode();
    auto switches = marketplace().switches();
    switches.logoffFails = true;
    marketplace().setSwitches(switches);
    QCoro::waitFor(cubit->signOut());
    EXPECT_FALSE(models::isSignedIn(cubit->state()));
}

TEST_F(AuthSessionTest, ConcurrentRefreshesShareOneExchange)
{
    const auto first = signInWithCode();
    std::vector<QCoro::Task<auth::TokenRefresher::Result>> direct;
    direct.reserve(8);
    for (int i = 0; i < 8; ++i)
        direct.push_back(refresher->refreshTokens());
    auto b = authority->refreshTokens();
    auto c = authority->onUnauthorized();
    // One completion resumes them all: the earlier waiters are done with the last one.
    EXPECT_TRUE(QCoro::waitFor(std::move(c)));
    for (auto &task : direct) {
        ASSERT_TRUE(task.isReady());
        EXPECT_EQ(QCoro::waitFor(std::move(task)).outcome, Outcome::Refreshed);
    }
    EXPECT_TRUE(QCoro::waitFor(std::move(b)).refreshed);
    EXPECT_EQ(marketplace().callsTo("/v2/auth/slide-v3"), 1);
    EXPECT_EQ(marketplace().callsTo("/v2/auth/slide-v3-confirm"), 1);
    const auto now = models::asSignedInWithZq(cubit->state());
    ASSERT_TRUE(now.has_value());
    EXPECT_NE(now->accessToken, first.accessToken);
    EXPECT_EQ(credentials().metadata()->value(u"authorization"_s), u"Bearer "_s + now->accessToken);
    expectNoSecretOnDisk();
    restart();
    EXPECT_EQ(models::asSignedInWithZq(cubit->state()), now);
}

// Under ASan a member touched after the wait shows as a use after free.
TEST_F(AuthSessionTest, ACubitDestroyedWhileRestoringLeavesTheSessionAlone)
{
    signInWithCode();
    QCoro::waitFor(cubit->secretsFlushed());
    credentials().clearSession();
    auto slowSecrets =
        std::make_shared<auth::SessionSecrets>(std::make_shared<SlowSecureStore>(secrets));
    auto restoring = std::make_unique<auth::AuthCubit>(storage, slowSecrets, credentials());
    auto restored = restoring->restore();
    ASSERT_FALSE(restored.isReady());
    restoring.reset();
    QCoro::waitFor(std::move(restored));
    const auto &metadata = credentials().metadata();
    EXPECT_TRUE(!metadata || !metadata->contains(u"authorization"_s));
}

TEST_F(AuthSessionTest, RefreshRetriesRefusalsAndSignsOutAfterTheFifth)
{
    signInWithCode();
    auto switches = marketplace().switches();
    switches.slideRefusals = 5;
    marketplace().setSwitches(switches);
    EXPECT_EQ(QCoro::waitFor(refresher->refreshTokens()).outcome, Outcome::Refused);
    EXPECT_EQ(marketplace().callsTo("/v2/auth/slide-v3"), 5);
    EXPECT_FALSE(models::isSignedIn(cubit->state()));
}

TEST_F(AuthSessionTest, ARefusedConfirmationRepeatsTheWholeExchange)
{
    signInWithCode();
    auto switches = marketplace().switches();
    switches.confirmRefusals = 1;
    marketplace().setSwitches(switches);
    EXPECT_EQ(QCoro::waitFor(refresher->refreshTokens()).outcome, Outcome::Refreshed);
    EXPECT_EQ(marketplace().callsTo("/v2/auth/slide-v3"), 2);
    EXPECT_TRUE(models::isSignedInWithZq(cubit->state()));
}

TEST_F(AuthSessionTest, MissingCookiesEndTheRefreshAtOnceWithoutSigningOut)
{
    signInWithCode();
    auto switches = marketplace().switches();
    switches.slideWithoutCookies = true;
    marketplace().setSwitches(switches);
    const auto result = QCoro::waitFor(refresher->refreshTokens());
    EXPECT_EQ(result.outcome, Outcome::Failed);
    EXPECT_TRUE(
        result.error.contains(u"Failed to extract tokens or set-cookie header from response"_s));
    EXPECT_EQ(marketplace().callsTo("/v2/auth/slide-v3"), 1);
    EXPECT_TRUE(models::isSignedInWithZq(cubit->state()));
}

TEST_F(AuthSessionTest, AGuestIsNotRefreshedButSignedOutOnUnauthorized)
{
    cubit->completeGuestSignIn(models::GuestCredentials{u"g"_s});
    EXPECT_EQ(QCoro::waitFor(refresher->refreshTokens()).outcome, Outcome::NothingToRefresh);
    EXPECT_FALSE(QCoro::waitFor(authority->onUnauthorized()));
    EXPECT_FALSE(models::isSignedIn(cubit->state()));
    EXPECT_EQ(marketplace().callsTo("/v2/auth/slide-v3"), 0);
    EXPECT_EQ(marketplace().callsTo("/v2/auth/logoff"), 0);
}

} // namespace
} // namespace kelvara::testing
