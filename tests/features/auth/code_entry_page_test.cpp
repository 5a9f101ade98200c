#include "session_fixture.h"

#include "features/auth/data/marketplace_auth_repository.h"
#include "features/auth/data/user_repository.h"
#include "features/auth/ui/code_entry_page.h"
#include "support/png_grab.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

constexpr char kPhone[] = "79001234567";

class CodeEntryPageTest : public SessionFixture {
protected:
    void open(int ttl)
    {
        marketplaceRepository = std::make_unique<auth::MarketplaceAuthRepository>(*api, log);
        userRepository = std::make_unique<auth::UserRepository>(*calls, log);
        const auto sent = QCoro::waitFor(marketplaceRepository->requestConfirmationCode(QString::fromLatin1(kPhone), {}));
        ASSERT_TRUE(sent.has_value());
        bloc = std::make_unique<auth::ZqAuthConfirmationBloc>(
            auth::SignInWithCodeUseCase(*marketplaceRepository),
            auth::RequestConfirmationCodeUseCase(*marketplaceRepository),
            auth::GetUserInfoIfExistsUseCase(*userRepository), credentials());
        bloc->add(auth::zq_confirmation_event::Started{*sent});
        page = std::make_unique<auth::CodeEntryPage>(*bloc, ttl, Language::en);
        page->resize(420, 320);
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    }
    void TearDown() override
    {
        page.reset();
        bloc.reset();
        userRepository.reset();
        marketplaceRepository.reset();
        SessionFixture::TearDown();
    }
    QString code() { return QString::fromStdString(marketplace().codeFor(kPhone).value_or("000000")); }
    template <class W> W *child(const char *name) { return page->findChild<W *>(QString::fromLatin1(name)); }

    protocol::InMemoryEventLogSink log;
    std::unique_ptr<auth::MarketplaceAuthRepository> marketplaceRepository;
    std::unique_ptr<auth::UserRepository> userRepository;
    std::unique_ptr<auth::ZqAuthConfirmationBloc> bloc;
    std::unique_ptr<auth::CodeEntryPage> page;
};

TEST_F(CodeEntryPageTest, TheCountdownRunsDownAndThenAllowsSendingAgain)
{
    open(2);
    auto *again = child<QPushButton>("sendAgain");
    EXPECT_EQ(page->secondsLeft(), 2);
    EXPECT_FALSE(again->isEnabled());
    EXPECT_EQ(child<QLabel>("countdown")->text(), u"Send again in 2 s"_s);
    grabToPng(*page, u"auth_code_entry_countdown"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->secondsLeft() == 0; }, 4000));
    EXPECT_TRUE(again->isEnabled());
}

TEST_F(CodeEntryPageTest, AWrongCodeIsShownThenClearedAfterASecond)
{
    open(60);
    auto *field = child<QLineEdit>("code");
    const QString wrong = code() == u"111111"_s ? u"222222"_s : u"111111"_s;
    QTest::keyClicks(field, wrong);
    auto *failure = child<QLabel>("failure");
    ASSERT_TRUE(QTest::qWaitFor([&] { return failure->isVisible(); }, 5000));
    EXPECT_EQ(field->text(), wrong);
    grabToPng(*page, u"auth_code_entry_wrong_code"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->text().isEmpty(); }, 2500));
}

TEST_F(CodeEntryPageTest, TheRightCodeOfANewUserLeadsToRegistration)
{
    open(60);
    QSignalSpy registration(page.get(), &auth::CodeEntryPage::registrationNeeded);
    QTest::keyClicks(child<QLineEdit>("code"), code());
    ASSERT_TRUE(registration.wait(5000));
    EXPECT_EQ(registration.at(0).at(0).toString(), QString::fromLatin1(kPhone));
}

TEST_F(CodeEntryPageTest, ATwoFactorAccountIsSentToTheNotice)
{
    auto switches = marketplace().switches();
    switches.twoFactorPhones = {kPhone};
    marketplace().setSwitches(switches);
    open(60);
    QSignalSpy notice(page.get(), &auth::CodeEntryPage::twoFactorNeeded);
    QTest::keyClicks(child<QLineEdit>("code"), code());
    EXPECT_TRUE(notice.wait(5000));
}

} // namespace
} // namespace kelvara::testing
