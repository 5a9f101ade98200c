#include "session_fixture.h"

#include "features/auth/data/user_repository.h"
#include "features/auth/ui/guest_entry_page.h"
#include "support/png_grab.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

class GuestEntryPageTest : public SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        if (HasFatalFailure())
            return;
        repository = std::make_unique<auth::UserRepository>(*calls, log);
        bloc = std::make_unique<auth::GuestAuthBloc>(auth::GuestSignInUseCase(*repository));
        page = std::make_unique<auth::GuestEntryPage>(*bloc, *cubit, Language::en);
        page->resize(420, 300);
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    }
    void TearDown() override
    {
        page.reset();
        bloc.reset();
        repository.reset();
        SessionFixture::TearDown();
    }
    template <class W> W *child(const char *name) { return page->findChild<W *>(QString::fromLatin1(name)); }

    protocol::InMemoryEventLogSink log;
    std::unique_ptr<auth::UserRepository> repository;
    std::unique_ptr<auth::GuestAuthBloc> bloc;
    std::unique_ptr<auth::GuestEntryPage> page;
};

TEST_F(GuestEntryPageTest, ANameAndTheConsentSignTheGuestIn)
{
    auto *submit = child<QPushButton>("submit");
    QTest::keyClicks(child<QLineEdit>("name"), u"G"_s);
    EXPECT_EQ(child<QLabel>("nameError")->text(), u"Name cannot be shorter than two characters"_s);
    QTest::mouseClick(child<QCheckBox>("consent"), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_FALSE(submit->isEnabled());
    grabToPng(*page, u"auth_guest_entry_short_name"_s);
    QTest::keyClicks(child<QLineEdit>("name"), u"ina"_s);
    EXPECT_TRUE(submit->isEnabled());

    QSignalSpy signedIn(page.get(), &auth::GuestEntryPage::guestSignedIn);
    QTest::mouseClick(submit, Qt::LeftButton);
    ASSERT_TRUE(signedIn.wait(5000));
    EXPECT_TRUE(models::isGuestSignedIn(cubit->state()));
    EXPECT_EQ(credentials().metadata()->size(), 1);
    restart(); // the guest stays signed in
    EXPECT_TRUE(models::isGuestSignedIn(cubit->state()));
}

TEST_F(GuestEntryPageTest, ARefusedGuestSignInLeavesThePageReadyAgain)
{
    services().accounts->refuse("GuestRegister", grpc::StatusCode::UNAVAILABLE, "down");
    QTest::keyClicks(child<QLineEdit>("name"), u"Gina"_s);
    QTest::mouseClick(child<QCheckBox>("consent"), Qt::LeftButton, {}, QPoint(8, 8));
    QTest::mouseClick(child<QPushButton>("submit"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::holds_alternative<RequestFailure>(bloc->state().authStatus); }, 5000));
    EXPECT_EQ(bloc->state().authStatus, RequestStatus(RequestFailure{Failure(GuestSignInFailure{})}));
    EXPECT_TRUE(child<QPushButton>("submit")->isEnabled());
    EXPECT_FALSE(models::isSignedIn(cubit->state()));
    ASSERT_FALSE(log.entries().isEmpty());
    EXPECT_EQ(log.entries().back().description, u"Guest authentication failed for Gina"_s);
}

} // namespace
} // namespace kelvara::testing
