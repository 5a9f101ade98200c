// The program's own start (the exported entry) over throwaway folders, against the local
// backend, with the keychain of the test command's D-Bus session.
#include "program_run.h"
#include "support/backend_process.h"

#include "platform/secure_store/keychain_secure_store.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

constexpr char kPhone[] = "79001234567";
const QString kSessionKey = u"authSession"_s; // where the session's tokens live

class ProgramStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        ASSERT_TRUE(m_backend.start(m_home.filePath(u"backend"_s)))
            << m_backend.output().toStdString();
        QCoreApplication::setOrganizationName(u"Kelvara"_s);
        QCoreApplication::setApplicationName(u"Kelvara"_s);
        for (const auto &[variable, value] :
             std::initializer_list<std::pair<const char *, QString>>{
                 {"HOME", m_home.path()},
                 {"XDG_DATA_HOME", dataHome()},
                 {"XDG_CONFIG_HOME", m_home.filePath(u".config"_s)},
                 {"XDG_CACHE_HOME", m_home.filePath(u".cache"_s)},
                 {"KELVARA_NETWORK_CONFIG", m_backend.networkConfigFile()},
                 {"KELVARA_CA_FILE", m_backend.caCertificateFile()}})
            qputenv(variable, value.toLocal8Bit());
    }

    // The keychain outlives the test: what the program left there goes.
    void TearDown() override
    {
        if (!m_keychainUsed)
            return;
        platform::KeychainSecureStore keychain(u"kelvara"_s);
        for (const QString &key : {kSessionKey, u"authv3_device_id"_s})
            static_cast<void>(QCoro::waitFor(keychain.remove(key)));
    }

    // Without a keychain: the bus is not there, so nothing is to be cleaned.
    void withoutKeychain()
    {
        // Before anything in this process has talked to the bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kelvara-test-bus");
        m_keychainUsed = false;
    }

    [[nodiscard]] QString dataHome() const { return m_home.filePath(u".local/share"_s); }
    [[nodiscard]] QString dataFolder() const { return dataHome() + u"/Kelvara/Kelvara"_s; }

    // The settings entry of the persisted state as the program last wrote it.
    // The shipped notes as seen: their dialog would cover the home that a test goes on to use.
    void seeTheShippedNotes() const
    {
        QFile asset(QStringLiteral(KELVARA_RELEASE_NOTES));
        ASSERT_TRUE(asset.open(QIODevice::ReadOnly));
        const QJsonValue version = QJsonDocument::fromJson(asset.readAll())[u"appVersion"_s];
        ASSERT_TRUE(version.isString());
        ASSERT_TRUE(QDir().mkpath(dataFolder()));
        QFile preferences(dataFolder() + u"/preferences.json"_s);
        ASSERT_TRUE(preferences.open(QIODevice::WriteOnly));
        preferences.write(
            QJsonDocument(QJsonObject{{u"last_seen_release_notes_version"_s, version}}).toJson());
    }

    [[nodiscard]] QJsonObject storedSettings() const
    {
        QFile file(dataFolder() + u"/persisted_state.json"_s);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll())
            .object()[u"AppConfigCubit"_s]
            .toObject()[u"app_config_state"_s]
            .toObject();
    }

    static std::optional<QString> keychainEntry(const QString &key)
    {
        platform::KeychainSecureStore keychain(u"kelvara"_s);
        const auto read = QCoro::waitFor(keychain.read(key));
        EXPECT_TRUE(read.has_value()) << "the keychain answers";
        return read ? *read : std::nullopt;
    }

    // Answers the window of a start that cannot go on; false when it does not come.
    static bool choose(QMessageBox::StandardButton choice)
    {
        auto *box = qobject_cast<QMessageBox *>(ProgramRun::waitForShown(u"startBlocked"_s));
        if (!box || !box->button(QMessageBox::Retry) || !box->button(choice))
            return false;
        QTest::mouseClick(box->button(choice), Qt::LeftButton);
        return true;
    }

    // Waits for an alert with the text in either language (the window's decides which).
    static bool alertShown(const QString &english, const QString &russian)
    {
        return QTest::qWaitFor(
            [&] {
                const QStringList alerts = ProgramRun::shownAlerts();
                return alerts.contains(english) || alerts.contains(russian);
            },
            5000);
    }

    static void signInAsGuest(ProgramRun &program)
    {
        ASSERT_TRUE(program.click(u"guest"_s));
        ASSERT_TRUE(program.waitForRoute(u"authGuest"_s));
        ASSERT_TRUE(program.type(u"name"_s, u"Ina"_s));
        ASSERT_TRUE(program.click(u"consent"_s));
        QTest::keyClick(ProgramRun::find(u"name"_s), Qt::Key_Return);
        ASSERT_TRUE(program.waitForRoute(u"meeting"_s));
        ASSERT_NE(ProgramRun::waitForShown(u"homeShell"_s), nullptr);
    }

    BackendProcess &backend() { return m_backend; }

    void startTwiceWithoutAKeychain()
    {
        seeTheShippedNotes();
        ProgramRun program;
        int code = program.run([&](ProgramRun &p) {
            ASSERT_TRUE(p.waitForRoute(u"authEnterName"_s));
            signInAsGuest(p);
            if (HasFatalFailure())
                return;
            ASSERT_TRUE(alertShown(u"The keychain is unavailable: you will have to sign in "
                                   u"again next time"_s,
                                   u"Хранилище ключей недоступно: при следующем запуске нужно "
                                   u"будет войти снова"_s))
                << ProgramRun::shownAlerts().join(u" | ").toStdString();
            p.quit();
        });
        ASSERT_EQ(code, 0);

        code = program.run([&](ProgramRun &p) {
            ASSERT_TRUE(p.waitForRoute(u"authEnterName"_s));
            p.quit();
        });
        EXPECT_EQ(code, 0);
    }

    // Ends a test's own process, which runs no destructors: the backend and the folders go
    // first, and the failures go to the standard error that the parent shows.
    [[noreturn]] void endWithTheFailuresTold()
    {
        m_backend.stop();
        m_home.remove();
        const ::testing::TestResult &result =
            *::testing::UnitTest::GetInstance()->current_test_info()->result();
        for (int i = 0; i < result.total_part_count(); ++i)
            if (result.GetTestPartResult(i).failed())
                std::cerr << result.GetTestPartResult(i).file_name() << ':'
                          << result.GetTestPartResult(i).line_number() << ' '
                          << result.GetTestPartResult(i).message() << '\n';
        std::cerr.flush();
        std::_Exit(result.Failed() ? 1 : 0);
    }

private:
    QTemporaryDir m_home;
    BackendProcess m_backend;
    bool m_keychainUsed = true;
};

TEST_F(ProgramStart, RunsItsStepsInOrderAndASignedOutStartOpensTheSignIn)
{
    ProgramRun program;
    const int code = program.run([](ProgramRun &p) {
        ASSERT_TRUE(p.waitForRoute(u"authEnterName"_s));
        EXPECT_EQ(p.startSteps(), (QStringList{u"window"_s, u"persisted state"_s, u"URL scheme"_s,
                                               u"services"_s, u"navigation"_s}));
        EXPECT_EQ(p.routes(), (QStringList{u"splash"_s, u"authEnterName"_s}));
        p.quit();
    });
    EXPECT_EQ(code, 0);
}

// A folder where the application data should be: the first step fails.
TEST_F(ProgramStart, AFailingStepOffersRetryOrCloseAndCloseEndsWithAnErrorCode)
{
    ASSERT_TRUE(QDir().mkpath(dataHome()));
    QFile blocker(dataHome() + u"/Kelvara"_s);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ProgramRun program;
    int code = program.run([&](ProgramRun &p) {
        ASSERT_TRUE(choose(QMessageBox::Close));
        EXPECT_EQ(p.startSteps(), QStringList{u"window"_s}) << "no step after the failed one";
        EXPECT_TRUE(ProgramRun::window()->isVisible())
            << "the message is not behind a hidden window";
        p.quit();
    });
    EXPECT_EQ(code, 1);

    // Once the cause is gone, Retry goes on from the failed step.
    code = program.run([&](ProgramRun &p) {
        ASSERT_NE(ProgramRun::waitForShown(u"startBlocked"_s), nullptr);
        ASSERT_TRUE(blocker.remove());
        ASSERT_TRUE(choose(QMessageBox::Retry));
        ASSERT_TRUE(p.waitForRoute(u"authEnterName"_s));
        EXPECT_EQ(p.startSteps(), (QStringList{u"window"_s, u"window"_s, u"persisted state"_s,
                                               u"URL scheme"_s, u"services"_s, u"navigation"_s}));
        p.quit();
    });
    EXPECT_EQ(code, 0);
}

// The server configuration cannot be read: the splash stays and says so.
TEST_F(ProgramStart, ABrokenConfigurationOffersRetryOrCloseOverTheSplash)
{
    const QByteArray working = qgetenv("KELVARA_NETWORK_CONFIG");
    const QString broken = dataHome() + u"/broken_config.json"_s;
    ASSERT_TRUE(QDir().mkpath(dataHome()));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"kelvaraMainUrl": "https://127.0.0.1:1"})");
    }
    qputenv("KELVARA_NETWORK_CONFIG", broken.toLocal8Bit());
    ProgramRun program;
    int code = program.run([&](ProgramRun &p) {
        ASSERT_TRUE(choose(QMessageBox::Close));
        EXPECT_EQ(p.routes(), QStringList{u"splash"_s});
        EXPECT_EQ(p.startSteps().size(), 5) << "every step ran";
        p.quit();
    });
    EXPECT_EQ(code, 1);

    code = program.run([&](ProgramRun &p) {
        ASSERT_NE(ProgramRun::waitForShown(u"startBlocked"_s), nullptr);
        ASSERT_TRUE(QFile::remove(broken));
        ASSERT_TRUE(QFile::copy(QString::fromLocal8Bit(working), broken));
        ASSERT_TRUE(choose(QMessageBox::Retry));
        ASSERT_TRUE(p.waitForRoute(u"authEnterName"_s));
        p.quit();
    });
    EXPECT_EQ(code, 0);
}

// The data folder goes while the program runs (a file takes its place): the program goes on,
// and the user is told over the screen shown that settings will not be kept.
TEST_F(ProgramStart, SettingsThatCannotBeKeptAreToldOverTheScreenShown)
{
    seeTheShippedNotes();
    ProgramRun program;
    const int code = program.run([&](ProgramRun &p) {
        ASSERT_TRUE(p.waitForRoute(u"authEnterName"_s));
        ASSERT_TRUE(QDir().rename(dataFolder(), dataFolder() + u".gone"_s));
        QFile inTheWay(dataFolder());
        ASSERT_TRUE(inTheWay.open(QIODevice::WriteOnly));
        inTheWay.close();
        signInAsGuest(p); // writes the sign-in and the terms accepted
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(alertShown(u"Settings will not be kept: the application data folder "
                               u"cannot be written"_s,
                               u"Настройки не удастся сохранить: папка данных приложения "
                               u"недоступна для записи"_s))
            << ProgramRun::shownAlerts().join(u" | ").toStdString();
        p.quit();
    });
    EXPECT_EQ(code, 0);
}

// The sign-in, the settings it writes and the window's layout are on disk when the program
// ends right after them.
TEST_F(ProgramStart, AGuestIsStillSignedInAfterARestartWithTheWindowAsLeft)
{
    const QRect left(60, 40, 1000, 700);
    seeTheShippedNotes();
    ProgramRun program;
    int code = program.run([&](ProgramRun &p) {
        ASSERT_TRUE(p.waitForRoute(u"authEnterName"_s));
        signInAsGuest(p);
        if (HasFatalFailure())
            return;
        QMainWindow *window = ProgramRun::window();
        window->showNormal();
        window->setGeometry(left);
        p.quit();
    });
    ASSERT_EQ(code, 0);
    EXPECT_EQ(storedSettings()[u"isAgreeWithNewTermsOfUse"_s], true);

    code = program.run([&](ProgramRun &p) {
        ASSERT_TRUE(p.waitForRoute(u"meeting"_s));
        EXPECT_EQ(p.routes(), (QStringList{u"splash"_s, u"meeting"_s})) << "no sign-in";
        ASSERT_NE(ProgramRun::waitForShown(u"homeShell"_s), nullptr);
        EXPECT_TRUE(p.waitForLog(u"kelvara.grpc"_s, {u"rpc response"_s, u"GetUserInfo"_s}))
            << "the backend takes the restored session";
        QMainWindow *window = ProgramRun::window();
        EXPECT_FALSE(window->isMaximized());
        EXPECT_EQ(window->geometry(), left);
        p.quit();
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(storedSettings()[u"isAgreeWithNewTermsOfUse"_s], true);
}

// A new phone: the code, then the registration.
TEST_F(ProgramStart, AMarketplaceSignInLivesInTheKeychainUntilTheSignOut)
{
    ASSERT_EQ(keychainEntry(kSessionKey), std::nullopt) << "a keychain without a session";
    seeTheShippedNotes();

    ProgramRun program;
    int code = program.run([&](ProgramRun &p) {
        ASSERT_TRUE(p.waitForRoute(u"authEnterName"_s));
        ASSERT_TRUE(ProgramRun::click(u"signIn"_s));
        ASSERT_TRUE(p.waitForRoute(u"zqAuth"_s));
        ASSERT_TRUE(ProgramRun::type(u"phone"_s, u"9001234567"_s));
        ASSERT_TRUE(ProgramRun::click(u"consent"_s));
        ASSERT_TRUE(ProgramRun::click(u"proceed"_s));
        ASSERT_TRUE(p.waitForRoute(u"confirmation"_s));
        const auto code = backend().codeSentTo(QString::fromLatin1(kPhone));
        ASSERT_TRUE(code.has_value()) << backend().output().toStdString();
        ASSERT_TRUE(ProgramRun::type(u"code"_s, *code));
        ASSERT_TRUE(p.waitForRoute(u"zqAuthRegistration"_s));
        ASSERT_TRUE(ProgramRun::type(u"name"_s, u"Anna"_s));
        ASSERT_TRUE(ProgramRun::click(u"startWork"_s));
        ASSERT_TRUE(p.waitForRoute(u"meeting"_s));
        p.quit();
    });
    ASSERT_EQ(code, 0);
    const auto stored = keychainEntry(kSessionKey);
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored.value_or(QString()).contains(u"authenticatedViaZq"_s));

    code = program.run([&](ProgramRun &p) {
        ASSERT_TRUE(p.waitForRoute(u"meeting"_s)) << "still signed in";
        EXPECT_TRUE(p.waitForLog(u"kelvara.grpc"_s, {u"rpc response"_s, u"GetUserInfo"_s}))
            << "the backend takes the restored session";
        ASSERT_TRUE(ProgramRun::click(u"accountButton"_s));
        ASSERT_TRUE(ProgramRun::click(u"logout"_s));
        ASSERT_TRUE(ProgramRun::click(u"leave"_s));
        ASSERT_TRUE(p.waitForRoute(u"authEnterName"_s));
        p.quit();
    });
    ASSERT_EQ(code, 0);
    EXPECT_EQ(keychainEntry(kSessionKey), std::nullopt) << "the sign-out leaves no session behind";
}

// No Secret Service on the session bus: the session lives for this run only, and the user is
// told so. A process keeps its first connection to the session bus, so this runs in a process
// of its own that has never reached the bus.
TEST_F(ProgramStart, WithoutAKeychainTheUserIsToldAndTheNextStartIsSignedOut)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            withoutKeychain();
            startTwiceWithoutAKeychain();
            endWithTheFailuresTold();
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace kelvara::testing
