/*
 * Drives the sign-in blocs without screens against the fixture's local marketplace and account
 * services. A test adds an event to a bloc, waitUntil keeps the event loop turning until a state
 * or an effect shows the outcome, and the assertions then read the bloc, the event log or the
 * backend's record of calls. codeSent plays the phone step to its end and its entity goes into
 * codeStep, so tests of the code step start from a code the backend has issued. The blocs of one
 * test share its repositories and its log, which is how one bloc can meet the result of another's
 * request. Effects are subscribed to before the event that causes them is added.
 */
#include "session_fixture.h"

#include "features/auth/state/guest_auth_bloc.h"
#include "features/auth/state/zq_auth_bloc.h"
#include "features/auth/state/zq_auth_confirmation_bloc.h"
#include "protocol/backend/account/grpc_account_calls.h"

#include <QCoroTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

// The full number, as the backend files it: calling code 7 followed by the ten digits the tests
// type, so "(900) 123-45-67" must arrive as 79001234567.
constexpr char kPhone[] = "79001234567";

// Runs the event loop until `done` holds (or 5 s pass).
template <class F> bool waitUntil(F done)
{
    // The condition is checked before each sleep, so one that already holds costs no wait.
    // Sleeping through QCoro::waitFor keeps the event loop running; a plain thread sleep would
    // stop the very replies being waited for.
    for (int i = 0; i < 500 && !done(); ++i)
        QCoro::waitFor(QCoro::sleepFor(std::chrono::milliseconds(10)));
    // Checked once more, so a condition that came true during the last sleep still counts. The
    // callable therefore runs many times and must have no side effects.
    return done();
}

class SignInFlowTest : public SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        // A fatal assertion in the base SetUp leaves just that function. Without this check the
        // lines below could dereference api or calls before they were set.
        if (HasFatalFailure())
            return;
        marketplaceRepository = std::make_unique<auth::MarketplaceAuthRepository>(*api, log);
        accountCalls = std::make_unique<protocol::GrpcAccountCalls>(*calls);
        userRepository = std::make_unique<auth::UserRepository>(*accountCalls, log);
    }
    void TearDown() override
    {
        // Undone in reverse order of creation: userRepository was built on accountCalls, and that
        // on the base fixture's calls. GoogleTest runs TearDown after a failed SetUp too, where
        // reset() on an empty pointer does nothing.
        userRepository.reset();
        accountCalls.reset();
        marketplaceRepository.reset();
        SessionFixture::TearDown();
    }

    // Each call gives a new bloc in its initial state on the shared repository, like a user who
    // opens the phone step again.
    std::unique_ptr<auth::ZqAuthBloc> phoneStep()
    {
        return std::make_unique<auth::ZqAuthBloc>(
            auth::RequestConfirmationCodeUseCase(*marketplaceRepository));
    }
    std::unique_ptr<auth::ZqAuthConfirmationBloc>
    codeStep(const auth::ConfirmationCodeEntity &entity)
    {
        auto bloc = std::make_unique<auth::ZqAuthConfirmationBloc>(
            auth::SignInWithCodeUseCase(*marketplaceRepository),
            auth::RequestConfirmationCodeUseCase(*marketplaceRepository),
            auth::GetUserInfoIfExistsUseCase(*userRepository), credentials());
        // Added before the bloc is handed out, so the phone and the details of the sent code
        // precede a test's first SubmitCode.
        bloc->add(auth::zq_confirmation_event::Started{entity});
        return bloc;
    }

    // The phone step up to the sent code.
    auth::ConfirmationCodeEntity codeSent()
    {
        auto phone = phoneStep();
        std::optional<auth::ConfirmationCodeEntity> sent;
        phone->effects(phone.get(), [&](const auth::ZqAuthEffect &effect) {
            if (const auto *s = std::get_if<auth::zq_auth_effect::OnCodeSent>(&effect))
                sent = s->entity;
        });
        phone->add(auth::zq_auth_event::RequestConfirmationCode{u"(900) 123-45-67"_s});
        // EXPECT, because ASSERT cannot be used in a function that returns a value. After a
        // timeout the test is marked failed and goes on with an empty entity, where sent.value()
        // would throw.
        EXPECT_TRUE(waitUntil([&] { return sent.has_value(); }));
        return sent.value_or(auth::ConfirmationCodeEntity{});
    }

    // Takes the code from the backend's own record. If none was issued, the "0" makes stoi return
    // 0 instead of throwing, and the test fails at its own assertion.
    int currentCode() { return std::stoi(marketplace().codeFor(kPhone).value_or("0")); }

    // Type and level must match in the same entry. How often or when it was logged is not looked
    // at.
    bool logged(protocol::LogEventType type, protocol::LogType level)
    {
        return std::ranges::any_of(
            log.entries(), [&](const auto &e) { return e.eventType == type && e.type == level; });
    }

    // Declared before the repositories that are given it, so it is destroyed after them. Each test
    // gets its own fixture object and so starts with an empty log.
    protocol::InMemoryEventLogSink log;
    std::unique_ptr<auth::MarketplaceAuthRepository> marketplaceRepository;
    std::unique_ptr<protocol::AccountCalls> accountCalls;
    std::unique_ptr<auth::UserRepository> userRepository;
};

TEST_F(SignInFlowTest, PhoneStepSendsTheDigitsWithTheCallingCode)
{
    const auto entity = codeSent();
    EXPECT_EQ(entity.phone, QString::fromLatin1(kPhone));
    EXPECT_EQ(entity.ttl, 60);
    EXPECT_TRUE(
        logged(protocol::LogEventType::confirmationCodeSentSuccess, protocol::LogType::info));
    // Goes through all entries, so a full number written by another part of the step fails here as
    // well. A masked one such as 790******67 does not contain kPhone and passes.
    for (const auto &entry : log.entries())
        EXPECT_FALSE(entry.description.contains(QString::fromLatin1(kPhone)))
            << "a full phone number was logged";
}

TEST_F(SignInFlowTest, PhoneStepRefusalsEndInTheirStatusOrEffect)
{
    struct Case {
        const char *name;
        std::function<void(backend::MarketplaceAuth::Switches &)> arrange;
        std::function<bool(const RequestStatus &)> status;
        std::function<bool(const auth::ZqAuthEffect &)> effect; // nothing: no effect at all
    };
    // Captcha: the status fails with no failure inside, and an effect asks for the captcha. Too
    // many tries: the failure sits in the status and no effect may come. Blocked address: the
    // status returns to initial and an effect alone reports the error.
    const Case cases[] = {
        {"captcha", [](auto &s) { s.captchaRequired = true; },
         [](const RequestStatus &st) { return st == RequestStatus(RequestFailure{}); },
         [](const auth::ZqAuthEffect &e) {
             return std::holds_alternative<auth::zq_auth_effect::OnCaptchaNeeded>(e);
         }},
        {"too many tries", [](auto &s) { s.codeRefusal = 5; },
         [](const RequestStatus &st) {
             return st == RequestStatus(RequestFailure{Failure(CodeAttemptsExceededFailure{})});
         },
         nullptr},
        {"ip blocked", [](auto &s) { s.codeRefusal = 56; },
         [](const RequestStatus &st) { return isInitial(st); },
         [](const auth::ZqAuthEffect &e) {
             return std::holds_alternative<auth::zq_auth_effect::ShowUnknownErrorEffect>(e);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from default switches in each round. Otherwise captchaRequired from the first
        // case would still be on in the second.
        auto switches = backend::MarketplaceAuth::Switches{};
        c.arrange(switches);
        marketplace().setSwitches(switches);
        auto phone = phoneStep();
        std::vector<auth::ZqAuthEffect> effects;
        phone->effects(phone.get(), [&](const auth::ZqAuthEffect &e) { effects.push_back(e); });
        phone->add(auth::zq_auth_event::RequestConfirmationCode{u"9001234567"_s});
        // The status is also not loading before a request starts, so this wait depends on add()
        // having set the loading status by the time it returns.
        EXPECT_TRUE(waitUntil([&] { return !isLoading(phone->state().requestCodeStatus); }));
        EXPECT_TRUE(c.status(phone->state().requestCodeStatus))
            << toText(phone->state().requestCodeStatus).toStdString();
        if (c.effect) {
            // Fatal, since effects[0] must not be read from an empty vector. It ends the whole
            // test, so the cases after it do not run.
            ASSERT_EQ(effects.size(), 1u);
            EXPECT_TRUE(c.effect(effects[0]));
        } else {
            EXPECT_TRUE(effects.empty());
        }
    }
}

TEST_F(SignInFlowTest, AResendWaitIsAWarningWithTheSecondsToWait)
{
    // The entity is not needed. What counts is that the backend has just sent a code to this
    // phone, so the new bloc's request below comes too soon.
    codeSent();
    auto phone = phoneStep();
    std::optional<Failure> wait;
    phone->effects(phone.get(), [&](const auth::ZqAuthEffect &e) {
        if (const auto *w = std::get_if<auth::zq_auth_effect::ShowWaitingToResendSendError>(&e))
            wait = w->failure;
    });
    phone->add(auth::zq_auth_event::RequestConfirmationCode{u"9001234567"_s});
    ASSERT_TRUE(waitUntil([&] { return wait.has_value(); }));
    ASSERT_TRUE(wait->is<TooManyRequestsFailure>());
    // A lower bound instead of an exact value, because the remaining seconds shrink with the real
    // time that passes between the two requests.
    EXPECT_GT(wait->as<TooManyRequestsFailure>()->seconds, 50);
    EXPECT_TRUE(logged(protocol::LogEventType::waitingToResendFailure, protocol::LogType::warning));
}

TEST_F(SignInFlowTest, AWrongCodeKeepsTheInputOpenAndTooManyBlockIt)
{
    auto code = codeStep(codeSent());
    // Picks a code that cannot be the issued one: if that happens to be 111111, 222222 is sent.
    const int wrong = currentCode() == 111111 ? 222222 : 111111;
    code->add(auth::zq_confirmation_event::SubmitCode{wrong});
    ASSERT_TRUE(waitUntil(
        [&] { return std::holds_alternative<RequestFailure>(code->state().authStatus); }));
    EXPECT_EQ(code->state().authStatus, RequestStatus(RequestFailure{Failure(WrongCodeFailure{})}));
    EXPECT_FALSE(code->state().isPinPutBlocked);
    for (const auto &entry : log.entries())
        EXPECT_FALSE(entry.description.contains(QString::number(wrong)))
            << "a typed code was logged";

    // Two more wrong codes after the one above make three, and the third is the one that must
    // block the input.
    for (int i = 0; i < 2; ++i) {
        code->add(auth::zq_confirmation_event::OnPinChanged{});
        code->add(auth::zq_confirmation_event::SubmitCode{wrong});
        // The previous round also ended in RequestFailure. The two events above must have replaced
        // that status before this wait begins, or it would end on the old failure.
        waitUntil([&] { return std::holds_alternative<RequestFailure>(code->state().authStatus); });
    }
    EXPECT_EQ(code->state().authStatus,
              RequestStatus(RequestFailure{Failure(CodeAttemptsExceededFailure{})}));
    EXPECT_TRUE(code->state().isPinPutBlocked);
}

TEST_F(SignInFlowTest, TheRightCodeTellsWhetherTheAccountExists)
{
    kelvara::v1::GetUserInfoResponse anna;
    anna.set_displayname("Anna");
    // Stored before the code is submitted, because the account lookup follows the accepted code
    // without another event from the test.
    services().accounts->addAccount(kPhone, anna);
    auto code = codeStep(codeSent());
    std::optional<auth::ZqAuthConfirmationEffect> effect;
    code->effects(code.get(), [&](const auth::ZqAuthConfirmationEffect &e) { effect = e; });
    code->add(auth::zq_confirmation_event::SubmitCode{currentCode()});
    ASSERT_TRUE(waitUntil([&] { return effect.has_value(); }));
    const auto *exists = std::get_if<auth::zq_confirmation_effect::OnUserAlreadyExists>(&*effect);
    ASSERT_NE(exists, nullptr) << toText(*effect).toStdString();
    EXPECT_EQ(exists->userEntity.displayedName, u"Anna"_s);
    // The lookup carried the new credentials before any sign-in state was published.
    EXPECT_EQ(services().accounts->calls().back().authorization,
              "Bearer " + exists->tokensInfoEntity->accessToken.toStdString());
    // The bloc hands the tokens over inside its effect and leaves the session unpublished; signing
    // in is a later step for whoever handles the effect.
    EXPECT_FALSE(models::isSignedIn(cubit->state()));
}

TEST_F(SignInFlowTest, ANewMarketplaceUserIsSentToRegistration)
{
    auto code = codeStep(codeSent());
    std::optional<auth::ZqAuthConfirmationEffect> effect;
    code->effects(code.get(), [&](const auth::ZqAuthConfirmationEffect &e) { effect = e; });
    code->add(auth::zq_confirmation_event::SubmitCode{currentCode()});
    ASSERT_TRUE(waitUntil([&] { return effect.has_value(); }));
    const auto *registration =
        std::get_if<auth::zq_confirmation_effect::OnUserNeedsRegistration>(&*effect);
    ASSERT_NE(registration, nullptr) << toText(*effect).toStdString();
    EXPECT_EQ(registration->phone, QString::fromLatin1(kPhone));
    // No account was added, so the lookup finds nobody. That is an expected answer on this path
    // and must not be logged as a failure at any level.
    EXPECT_TRUE(std::ranges::none_of(log.entries(), [](const auto &e) {
        return e.eventType == protocol::LogEventType::getUserInfoFailure;
    }));
}

TEST_F(SignInFlowTest, TwoFactorAccountsGetTheNotice)
{
    auto switches = marketplace().switches();
    switches.twoFactorPhones = {kPhone};
    marketplace().setSwitches(switches);
    auto code = codeStep(codeSent());
    bool notice = false;
    // Reflects the latest effect: one of another kind arriving afterwards would set it back to
    // false.
    code->effects(code.get(), [&](const auth::ZqAuthConfirmationEffect &e) {
        notice = std::holds_alternative<auth::zq_confirmation_effect::OnTfaNeeded>(e);
    });
    code->add(auth::zq_confirmation_event::SubmitCode{currentCode()});
    EXPECT_TRUE(waitUntil([&] { return notice; }));
}

TEST_F(SignInFlowTest, AGuestSignsInAndAnExpiredGuestIsSignedOut)
{
    auth::GuestAuthBloc guest{auth::GuestSignInUseCase(*userRepository)};
    guest.add(auth::GuestAuthEvent{u"Guest Gina"_s});
    ASSERT_TRUE(waitUntil([&] { return isSucceeded(guest.state().authStatus); }));
    ASSERT_TRUE(guest.state().guestAuthToken);
    // Publishes the guest session first, so that the call below is made as this guest and meets
    // the expired token.
    cubit->completeGuestSignIn(*guest.state().guestAuthToken);
    services().accounts->expireGuestTokens();
    auto reply = QCoro::waitFor(calls->call<protocol::rpc::AuthService::GetUserInfo>({}));
    EXPECT_FALSE(reply.has_value());
    // An expired guest token ends the session, unlike the expired access token in the next test,
    // which is replaced.
    EXPECT_FALSE(models::isSignedIn(cubit->state()));
}

TEST_F(SignInFlowTest, AnExpiredAccessTokenIsRefreshedOnceAndTheCallRepeated)
{
    kelvara::v1::GetUserInfoResponse anna;
    anna.set_displayname("Anna");
    services().accounts->addAccount(kPhone, anna);
    const auto first = signInWithCode(kPhone);
    marketplace().expireAccessTokens();
    const auto reply = QCoro::waitFor(calls->call<protocol::rpc::AuthService::GetUserInfo>({}));
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->displayname(), "Anna");
    // Exactly one refresh: zero would mean the old token still worked, and more would mean the
    // refresh was repeated. The successful reply above shows that the call itself was made again.
    EXPECT_EQ(marketplace().callsTo("/v2/auth/slide-v3"), 1);
    const auto now = models::asSignedInWithZq(cubit->state());
    ASSERT_TRUE(now.has_value());
    EXPECT_NE(now->accessToken, first.accessToken);
}

} // namespace
} // namespace kelvara::testing

#include "features/auth/state/zq_auth_captcha_bloc.h"

namespace kelvara::testing {
namespace {

// Adds nothing to the fixture; it gives the captcha test a suite name of its own.
class CaptchaFlowTest : public SignInFlowTest {};

TEST_F(CaptchaFlowTest, AWrongAnswerShowsANewPictureAndTheRightOneSendsTheCode)
{
    auto switches = marketplace().switches();
    switches.captchaRequired = true;
    marketplace().setSwitches(switches);
    // Asks the repository directly, because the captcha carried inside the failure is needed to
    // start the captcha bloc.
    const auto first = QCoro::waitFor(
        marketplaceRepository->requestConfirmationCode(QString::fromLatin1(kPhone), {}));
    ASSERT_FALSE(first.has_value());
    ASSERT_TRUE(first.error().is<CaptchaNeededFailure>());

    auth::ZqAuthCaptchaBloc captcha{auth::RequestConfirmationCodeUseCase(*marketplaceRepository)};
    captcha.add(auth::zq_captcha_event::Started{first.error().as<CaptchaNeededFailure>()->captcha,
                                                QString::fromLatin1(kPhone)});
    // Read without a wait, as the picture came with Started. The bytes are the start of the PNG
    // signature; P is no hexadecimal digit, so the escape ends at \x89.
    EXPECT_TRUE(captcha.state().captchaImgBytes.startsWith("\x89PNG"));

    captcha.add(auth::zq_captcha_event::SubmitCaptcha{u"wrong"_s});
    ASSERT_TRUE(waitUntil(
        [&] { return std::holds_alternative<RequestFailure>(captcha.state().requestCodeStatus); }));
    EXPECT_EQ(captcha.state().requestCodeStatus, RequestStatus(RequestFailure{}));

    // Sent to the same bloc without another Started, so after the refusal it must hold all it
    // needs for a second try.
    captcha.add(auth::zq_captcha_event::SubmitCaptcha{
        QString::fromStdString(backend::MarketplaceAuth::captchaAnswer())});
    ASSERT_TRUE(waitUntil([&] { return isSucceeded(captcha.state().requestCodeStatus); }));
    ASSERT_TRUE(captcha.state().confirmationCodeEntity.has_value());
    EXPECT_EQ(captcha.state().confirmationCodeEntity->phone, QString::fromLatin1(kPhone));
}

} // namespace
} // namespace kelvara::testing
