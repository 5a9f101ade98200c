#include "session_fixture.h"

#include "features/auth/data/marketplace_auth_repository.h"
#include "features/auth/ui/phone_entry_page.h"
#include "support/png_grab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

TEST(RetryLater, WaitTexts)
{
    EXPECT_EQ(auth::retryLaterText(75, Language::en), u"Too many requests, please try again in 01:15"_s);
    EXPECT_EQ(auth::retryLaterText(3600, Language::ru), u"Cлишком много запросов, повторите через 01:00:00"_s);
}

class PhoneEntryPageTest : public AuthBackendFixture {
protected:
    void SetUp() override
    {
        AuthBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        repository = std::make_unique<auth::MarketplaceAuthRepository>(*api, log);
        bloc = std::make_unique<auth::ZqAuthBloc>(auth::RequestConfirmationCodeUseCase(*repository));
        bloc->add(auth::zq_auth_event::Started{auth::ZqAuthType::enterToAccount});
        page = std::make_unique<auth::PhoneEntryPage>(*bloc, Language::en);
        page->resize(480, 420);
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    }
    void TearDown() override
    {
        page.reset();
        bloc.reset();
        repository.reset();
        AuthBackendFixture::TearDown();
    }

    template <class W> W *child(const char *name) { return page->findChild<W *>(QString::fromLatin1(name)); }

    protocol::InMemoryEventLogSink log;
    std::unique_ptr<auth::MarketplaceAuthRepository> repository;
    std::unique_ptr<auth::ZqAuthBloc> bloc;
    std::unique_ptr<auth::PhoneEntryPage> page;
};

TEST_F(PhoneEntryPageTest, TypingMasksTheNumberAndProceedWaitsForConsent)
{
    auto *phone = child<QLineEdit>("phone");
    auto *proceed = child<QPushButton>("proceed");
    ASSERT_TRUE(phone && proceed);
    EXPECT_EQ(phone->placeholderText(), u"(000) 000-00-00"_s);
    QTest::keyClicks(phone, u"9001234567"_s);
    EXPECT_EQ(phone->text(), u"(900) 123-45-67"_s);
    EXPECT_TRUE(bloc->state().isValidPhoneFormat);
    EXPECT_FALSE(proceed->isEnabled());
    QTest::mouseClick(child<QCheckBox>("consent"), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_TRUE(bloc->state().isFamiliarWithPolicy);
    EXPECT_TRUE(proceed->isEnabled());
    grabToPng(*page, u"auth_phone_entry_filled"_s);

    QSignalSpy sent(page.get(), &auth::PhoneEntryPage::codeSent);
    QSignalSpy accepted(page.get(), &auth::PhoneEntryPage::termsAccepted);
    QTest::mouseClick(proceed, Qt::LeftButton);
    ASSERT_TRUE(sent.wait(5000));
    EXPECT_EQ(accepted.size(), 1);
    EXPECT_EQ(sent.at(0).at(0).value<auth::ConfirmationCodeEntity>().phone, u"79001234567"_s);
}

TEST_F(PhoneEntryPageTest, ChangingTheCountryClearsTheNumber)
{
    auto *phone = child<QLineEdit>("phone");
    QTest::keyClicks(phone, u"900"_s);
    auto *country = child<QComboBox>("country");
    country->setCurrentIndex(6);
    Q_EMIT country->activated(6);
    EXPECT_TRUE(phone->text().isEmpty());
    EXPECT_EQ(phone->placeholderText(), u"(0000)-000-0000"_s);
}

TEST_F(PhoneEntryPageTest, ARefusalShowsItsMessageUnderTheNumber)
{
    auto switches = marketplace().switches();
    switches.codeRefusal = 9;
    marketplace().setSwitches(switches);
    QTest::keyClicks(child<QLineEdit>("phone"), u"9001234567"_s);
    QTest::mouseClick(child<QCheckBox>("consent"), Qt::LeftButton, {}, QPoint(8, 8));
    QTest::keyClick(page.get(), Qt::Key_Return);
    auto *failure = child<QLabel>("failure");
    ASSERT_TRUE(QTest::qWaitFor([&] { return failure->isVisible(); }, 5000));
    EXPECT_TRUE(failure->text().startsWith(u"Unable to send the code"_s));
    grabToPng(*page, u"auth_phone_entry_no_device"_s);
}

} // namespace
} // namespace kelvara::testing
