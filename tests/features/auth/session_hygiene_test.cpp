#include "base/values/json_form.h"
#include "sign_in_screens_fixture.h"

#include "features/auth/state/auth_session_authority.h"

#include <QDirIterator>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <QCoroNetworkReply>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

// Every line the program logged while the test ran.
QStringList g_logLines;
void keepLogLine(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_logLines << message;
}

class SessionHygieneTest : public SignInScreensFixture {
protected:
    void SetUp() override
    {
        g_logLines.clear();
        m_previousHandler = qInstallMessageHandler(keepLogLine);
        SignInScreensFixture::SetUp();
    }
    void TearDown() override
    {
        SignInScreensFixture::TearDown();
        qInstallMessageHandler(m_previousHandler);
    }

    // Through the screens, as a person would.
    void signInOnScreen()
    {
        ASSERT_NO_FATAL_FAILURE(reachCodeStep());
        m_code = issuedCode().toStdString();
        ASSERT_NO_FATAL_FAILURE(type("code", QString::fromStdString(m_code)));
        ASSERT_TRUE(waitForRoute("meeting"));
    }

    // DELETE of the caller's photo: 200 with a live access token, 401 without one.
    int removePhoto()
    {
        QNetworkAccessManager network;
        QNetworkRequest request(
            QUrl(addresses().httpBase().toString() + u"/upload/api/v1/avatar"_s));
        request.setSslConfiguration(trustingTls());
        if (const auto tokens = models::asSignedInWithZq(cubit->state()))
            request.setRawHeader("authorization", "Bearer " + tokens->accessToken.toUtf8());
        QNetworkReply *reply = network.deleteResource(request);
        QCoro::waitFor(qCoro(reply).waitForFinished(std::chrono::seconds(5)));
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reply->deleteLater();
        return status;
    }

    QByteArray everyFileWritten()
    {
        QCoro::waitFor(cubit->secretsFlushed());
        // Writes are serialised: once this one is done, every earlier one is on disk.
        QCoro::waitFor(storage->persistStateEntry("writeBarrier", Json::object()));
        QByteArray all;
        QDirIterator files(stateFolder.path(), QDir::Files | QDir::Hidden,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly))
                all += file.readAll();
        }
        return all;
    }

    std::string m_code;
    QtMessageHandler m_previousHandler = nullptr;
};

TEST_F(SessionHygieneTest, AnHttp401RefreshesOnceAndTheRequestIsRepeated)
{
    addAccount(kPhone, "Anna");
    ASSERT_NO_FATAL_FAILURE(signInOnScreen());
    ASSERT_EQ(removePhoto(), 200);
    marketplace().expireAccessTokens();
    ASSERT_EQ(removePhoto(), 401);
    auth::AuthSessionAuthority authority(*cubit, *refresher);
    EXPECT_TRUE(QCoro::waitFor(authority.onUnauthorized())) << "the request may be repeated";
    EXPECT_EQ(removePhoto(), 200);
    EXPECT_EQ(marketplace().callsTo("/v2/auth/slide-v3"), 1);
    EXPECT_TRUE(models::isSignedInWithZq(cubit->state()));
}

TEST_F(SessionHygieneTest, ARestartKeepsTheUserSignedIn)
{
    addAccount(kPhone, "Anna");
    ASSERT_NO_FATAL_FAILURE(signInOnScreen());
    closeScreens();
    restart();
    ASSERT_TRUE(models::isSignedInWithZq(cubit->state()));
    const auto reply = QCoro::waitFor(calls->call<protocol::rpc::AuthService::GetUserInfo>({}));
    ASSERT_TRUE(reply.has_value()) << "the restored session calls with its credentials";
    EXPECT_EQ(reply->displayname(), "Anna");
}

TEST_F(SessionHygieneTest, NoFileOrLogLineKeepsATokenACookieOrTheCode)
{
    addAccount(kPhone, "Anna");
    ASSERT_NO_FATAL_FAILURE(signInOnScreen());
    // A refresh through the call wrapper, then a sign-out that logs off at the server.
    marketplace().expireAccessTokens();
    ASSERT_TRUE(
        QCoro::waitFor(calls->call<protocol::rpc::AuthService::GetUserInfo>({})).has_value());
    ASSERT_EQ(marketplace().callsTo("/v2/auth/slide-v3"), 1);
    const QByteArray whileSignedIn = everyFileWritten();
    QCoro::waitFor(cubit->signOut());
    EXPECT_EQ(marketplace().callsTo("/v2/auth/logoff"), 1);
    EXPECT_FALSE(models::isSignedIn(cubit->state()));
    EXPECT_FALSE(credentials().metadata().has_value());

    const QByteArray disk = whileSignedIn + everyFileWritten();
    ASSERT_FALSE(disk.isEmpty());
    const QByteArray logged = g_logLines.join(u'\n').toUtf8();
    std::vector<std::string> needles = marketplace().issuedSecrets();
    needles.push_back(m_code);
    for (const std::string &secret : needles) {
        const QByteArray needle = QByteArray::fromStdString(secret);
        EXPECT_FALSE(disk.contains(needle)) << "a file holds an issued secret or the code";
        EXPECT_FALSE(logged.contains(needle)) << "a log line holds an issued secret or the code";
    }
    EXPECT_FALSE(disk.contains(kPhone)) << "a file holds the full phone number";
    QCoro::waitFor(cubit->secretsFlushed());
    const auto kept = QCoro::waitFor(secrets->read(u"authSession"_s));
    ASSERT_TRUE(kept.has_value());
    EXPECT_FALSE(kept->has_value()) << "signing out leaves nothing in the keychain";
}

} // namespace
} // namespace kelvara::testing
