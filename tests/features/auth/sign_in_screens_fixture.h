/*
 * Puts the real sign-in screens into a window over the local backend, so that a test can click and
 * type as a user does. SetUp builds upwards from the repositories to the settings, the router and
 * the flow, then opens the choice screen; TearDown takes the screens down before the repositories
 * they call. flowServices gives the flow factories for its blocs, and callbacks that mostly record
 * into lists what the app would otherwise show or open. Tests address controls by object name on
 * the current page and use waitForRoute to follow the flow from step to step.
 */
#pragma once

#include "session_fixture.h"

#include "core/routing/router.h"
#include "core/settings/app_config_cubit.h"
#include "features/auth/data/marketplace_auth_repository.h"
#include "features/auth/data/user_repository.h"
#include "features/auth/ui/sign_in_flow.h"
#include "features/auth/ui/sign_in_routes.h"
#include "protocol/backend/account/grpc_account_calls.h"
#include "protocol/backend/mappers/user_reply_mapper.h"
#include "support/input_steps.h"
#include "support/state_wait.h"
#include "ui_kit/controls/buttons/kit_control.h"

#include <QLineEdit>
#include <QTest>

namespace kelvara::testing {

// The real sign-in screens on a router, over the local backend, in a 1280 x 800 window.
class SignInScreensFixture : public SessionFixture {
protected:
    static constexpr char kPhone[] = "79001234567";

    void SetUp() override
    {
        SessionFixture::SetUp();
        if (HasFatalFailure())
            return;
        marketplaceRepository = std::make_unique<auth::MarketplaceAuthRepository>(*api, log);
        accountCalls = std::make_unique<protocol::GrpcAccountCalls>(*calls);
        userRepository = std::make_unique<auth::UserRepository>(*accountCalls, log);
        settings = std::make_unique<core::AppConfigCubit>(storage, core::AppConfigState{});
        router = std::make_unique<core::Router>(pending);
        router->setStartupFinished(true);
        flow = std::make_unique<auth::SignInFlow>(flowServices());
        // Tests that rebuild the screens keep this order: router, flow, install, show, then the
        // first navigation.
        flow->install();
        router->view()->resize(1280, 800);
        router->view()->show();
        // Clicks and focus need a window that is really on screen. If it does not appear, SetUp
        // ends here and the test body is not run.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(router->view()));
        router->goNamed(QStringLiteral("authEnterName"), {}, {}, auth::AuthEnterNameArgs{});
    }

    void TearDown() override
    {
        closeScreens();
        userRepository.reset();
        accountCalls.reset();
        marketplaceRepository.reset();
        SessionFixture::TearDown();
    }

    // The screens go before a restart: they hold the signed-in session of this "process".
    void closeScreens()
    {
        // The flow goes first because its services refer to the router and the settings. Calling
        // this twice is harmless, so a test may close the screens itself before TearDown does.
        flow.reset();
        router.reset();
        settings.reset();
    }

    auth::SignInFlowServices flowServices()
    {
        using namespace auth;
        // Call this once router and settings exist, since both are dereferenced here. Designated
        // initialisers must follow the order in which the struct declares its members.
        return SignInFlowServices{
            .router = *router,
            .cubit = *cubit,
            .pending = *pending,
            .settings = *settings,
            .guestStep =
                [this] {
                    // The factories read the repository pointers when they are called, and each
                    // call makes a new bloc, so a step opened again starts from its initial state.
                    return std::make_shared<GuestAuthBloc>(GuestSignInUseCase(*userRepository));
                },
            .phoneStep =
                [this] {
                    return std::make_shared<ZqAuthBloc>(
                        RequestConfirmationCodeUseCase(*marketplaceRepository));
                },
            .captchaStep =
                [this] {
                    return std::make_shared<ZqAuthCaptchaBloc>(
                        RequestConfirmationCodeUseCase(*marketplaceRepository));
                },
            .codeStep =
                [this] {
                    return std::make_shared<ZqAuthConfirmationBloc>(
                        SignInWithCodeUseCase(*marketplaceRepository),
                        RequestConfirmationCodeUseCase(*marketplaceRepository),
                        GetUserInfoIfExistsUseCase(*userRepository), credentials());
                },
            .registrationStep =
                [this] {
                    return std::make_shared<ZqAuthRegistrationBloc>(
                        RegisterUserUseCase(*userRepository));
                },
            .updateUser =
                [this](const models::UserInfoModel &user) { storedUsers.push_back(user); },
            .loadUser = [this]() -> QCoro::Task<FailureOr<models::UserInfoModel>> {
                // After co_await the coroutine still reaches the fixture through the lambda's
                // captured this, so the services that hold the lambda must outlive the load.
                const auto reply =
                    co_await calls->call<protocol::rpc::AuthService::GetUserInfo>({});
                if (!reply)
                    co_return failureOf(UnknownFailure{});
                // Loaded users land in the same list as those passed to updateUser, so the size of
                // storedUsers counts both. A failed load adds nothing.
                storedUsers.push_back(protocol::userFromReply(*reply));
                co_return storedUsers.back();
            },
            .openPendingRoom =
                [this](const core::MeetingLink &link) { openedRooms.push_back(link); },
            .showErrorDialog = [this](const QString &message) { errorDialogs.push_back(message); },
            .showRetryLaterNotice = [this](const QString &text) { retryNotices.push_back(text); },
            .showRetryLaterSnackBar = [this](const QString &text) { retryNotices.push_back(text); },
            .openDocument = [this](const QString &asset,
                                   const QString &) { openedDocuments.push_back(asset); },
            .openMarketplaceSite = [] {},
        };
    }

    // Needs a route to be current, which the navigation at the end of SetUp provides.
    QString routeName() const { return router->current().match.route->name; }
    bool waitForRoute(const char *name, int ms = kelvara::testing::kStateWaitMs)
    {
        return QTest::qWaitFor([&] { return routeName() == QLatin1StringView(name); }, ms);
    }
    // Searches the current page, so controls of pages beneath it are not found. The result is null
    // when there is no page or when name or type do not match.
    template <class W = QWidget> W *find(const char *name) const
    {
        QWidget *page = router->currentPage();
        return page ? page->findChild<W *>(QString::fromLatin1(name)) : nullptr;
    }
    // Also false for null and for widgets that are not kit controls, so it can be polled while a
    // page changes. A false result does not show that the control exists.
    static bool tappable(QWidget *control)
    {
        const auto *kit = qobject_cast<ui::KitControl *>(control);
        return kit && kit->tappable();
    }
    // A kit control takes a click only once its page has laid it out.
    void click(const char *name) { clickNamed(find(name), name); }
    // Adds to the text already in the field: "900123456" followed by "78" ends as (900) 123-45-67.
    void type(const char *name, const QString &text)
    {
        typeNamed(find<QLineEdit>(name), name, text);
    }
    // Kept as text for typing into the code field. Without an issued code it falls back to
    // "000000" instead of throwing.
    QString issuedCode(const char *phone = kPhone)
    {
        return QString::fromStdString(marketplace().codeFor(phone).value_or("000000"));
    }
    // With an account stored under the phone, the lookup after an accepted code finds a user;
    // without one the flow goes to registration.
    void addAccount(const char *phone, const char *name, const char *email = "")
    {
        kelvara::v1::GetUserInfoResponse user;
        user.set_displayname(name);
        user.set_email(email);
        user.set_phone(phone);
        services().accounts->addAccount(phone, user);
    }

    // From the choice screen to the code step of a phone.
    void reachCodeStep(const char *choice = "signIn")
    {
        // An ASSERT in a helper ends just the helper. That is why each step is wrapped here, and
        // why tests wrap their calls to reachCodeStep in the same way.
        ASSERT_NO_FATAL_FAILURE(click(choice));
        ASSERT_TRUE(waitForRoute("zqAuth"));
        ASSERT_NO_FATAL_FAILURE(type("phone", QStringLiteral("9001234567")));
        ASSERT_NO_FATAL_FAILURE(click("consent"));
        ASSERT_NO_FATAL_FAILURE(click("proceed"));
        ASSERT_TRUE(waitForRoute("confirmation"));
    }

    protocol::InMemoryEventLogSink log;
    std::unique_ptr<auth::MarketplaceAuthRepository> marketplaceRepository;
    std::unique_ptr<protocol::AccountCalls> accountCalls;
    std::unique_ptr<auth::UserRepository> userRepository;
    std::unique_ptr<core::AppConfigCubit> settings;
    // Shared with the router and created with the fixture, so a waiting link outlives closeScreens
    // and reaches a rebuilt router.
    std::shared_ptr<core::PendingNavigationHolder> pending =
        std::make_shared<core::PendingNavigationHolder>();
    std::unique_ptr<core::Router> router;
    std::unique_ptr<auth::SignInFlow> flow;
    std::vector<models::UserInfoModel> storedUsers;
    std::vector<core::MeetingLink> openedRooms;
    QStringList errorDialogs, retryNotices, openedDocuments;
};

} // namespace kelvara::testing
