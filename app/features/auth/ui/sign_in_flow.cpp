#include "features/auth/ui/sign_in_flow.h"

#include "base/state/detach.h"
#include "core/texts/localization_scope.h"
#include "features/auth/ui/account_exists_page.h"
#include "features/auth/ui/captcha_page.h"
#include "features/auth/ui/code_entry_page.h"
#include "features/auth/ui/guest_entry_page.h"
#include "features/auth/ui/phone_entry_page.h"
#include "features/auth/ui/registration_page.h"
#include "features/auth/ui/sign_in_choice_page.h"
#include "features/auth/ui/sign_in_routes.h"
#include "features/auth/ui/two_factor_notice_page.h"
#include "ui_kit/dialogs/error_dialog_overlay.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace kelvara::auth {
namespace {
Q_LOGGING_CATEGORY(lcSignIn, "kelvara.auth.flow")

// The page's holder lives exactly as long as the page: it goes with the page's last child.
template <class T> T &keepWithPage(QWidget *page, std::shared_ptr<T> holder)
{
    auto *keeper = new QObject(page);
    QObject::connect(keeper, &QObject::destroyed, [holder] { holder->close(); });
    return *holder;
}

template <class T> const T *argumentsOf(const core::RouteState &route)
{
    return std::any_cast<T>(&route.arguments);
}
} // namespace

SignInFlow::SignInFlow(SignInFlowServices services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{
    if (!m_services.showErrorDialog)
        m_services.showErrorDialog = [this](const QString &message) {
            ui::showErrorDialog(m_services.router.view(), message);
        };
}

void SignInFlow::install()
{
    core::Router &router = m_services.router;
    router.setPageFactory(u"authEnterName"_s,
                          [this](const core::RouteState &r) { return choicePage(r); });
    router.setPageFactory(u"authGuest"_s, [this](const core::RouteState &) { return guestPage(); });
    router.setPageFactory(u"zqAuth"_s, [this](const core::RouteState &r) { return phonePage(r); });
    router.setPageFactory(u"zqAuthCaptcha"_s,
                          [this](const core::RouteState &r) { return captchaPage(r); });
    router.setPageFactory(u"confirmation"_s,
                          [this](const core::RouteState &r) { return codePage(r); });
    router.setPageFactory(u"tfaNeeded"_s,
                          [this](const core::RouteState &) { return twoFactorPage(); });
    router.setPageFactory(u"zqAuthRegistration"_s,
                          [this](const core::RouteState &r) { return registrationPage(r); });
    router.setPageFactory(u"accountAlreadyExists"_s,
                          [this](const core::RouteState &r) { return accountExistsPage(r); });
}

QWidget *SignInFlow::choicePage(const core::RouteState &)
{
    const bool guest = models::isGuestSignedIn(m_services.cubit.state());
    SignInChoicePage::Actions actions{
        .createAccount =
            [this] {
                m_services.router.push(u"zqAuth"_s, SignInModeArgs{ZqAuthType::createAccount});
            },
        .signIn =
            [this] {
                m_services.router.push(u"zqAuth"_s, SignInModeArgs{ZqAuthType::enterToAccount});
            },
        .guest = [this] { m_services.router.push(u"authGuest"_s); },
        .goBack = [this] { back(); },
    };
    return new SignInChoicePage(guest, std::move(actions));
}

QWidget *SignInFlow::guestPage()
{
    auto holder = m_services.guestStep();
    auto *page = new GuestEntryPage(
        *holder, [this] { back(); }, m_services.openDocument);
    connect(page, &GuestEntryPage::errorDialogRequested, this,
            [this](const QString &message) { m_services.showErrorDialog(message); });
    connect(page, &GuestEntryPage::credentialsReceived, this,
            [this, page](const models::GuestCredentials &credentials) {
                detach(finishGuestSignIn(page, credentials),
                       u"SignInFlow: finishing the guest sign-in"_s);
            });
    keepWithPage(page, std::move(holder));
    return page;
}

QCoro::Task<> SignInFlow::finishGuestSignIn(QPointer<QWidget> page,
                                            models::GuestCredentials credentials)
{
    QPointer<SignInFlow> self(this);
    if (auto *guest = qobject_cast<GuestEntryPage *>(page.data()))
        guest->setUserLoading(true);
    // The profile is read with the guest's own credentials.
    m_services.cubit.carryGuestToken(credentials);
    const FailureOr<models::UserInfoModel> user = co_await m_services.loadUser();
    if (!self)
        co_return;
    if (!user) {
        // No session was published, so no call may carry the guest's token.
        m_services.cubit.dropUnpublishedCredentials();
        if (auto *guest = qobject_cast<GuestEntryPage *>(page.data())) {
            guest->setUserLoading(false);
            m_services.showErrorDialog(failureMessage(user.error(), languageOf(guest)));
        }
        co_return;
    }
    m_services.cubit.completeGuestSignIn(credentials);
    m_services.settings.setTermsOfUseAccepted(true);
    // A meeting link waiting for the sign-in stays for later.
    m_services.router.goNamed(u"meeting"_s);
}

QWidget *SignInFlow::phonePage(const core::RouteState &route)
{
    const auto *mode = argumentsOf<SignInModeArgs>(route);
    m_phoneStep = m_services.phoneStep();
    m_phoneStep->add(zq_auth_event::Started{mode ? mode->type : ZqAuthType::enterToAccount});
    auto *page =
        new PhoneEntryPage(*m_phoneStep, {[this] { back(); }, m_services.openMarketplaceSite,
                                          m_services.openDocument});
    connect(page, &PhoneEntryPage::termsAccepted, this,
            [this] { m_services.settings.setTermsOfUseAccepted(true); });
    connect(page, &PhoneEntryPage::codeSent, this, [this](const ConfirmationCodeEntity &entity) {
        m_services.router.push(u"confirmation"_s, ConfirmationStepArgs{entity});
    });
    connect(page, &PhoneEntryPage::captchaNeeded, this,
            [this](const QString &phone, const QString &captcha) {
                m_services.router.push(u"zqAuthCaptcha"_s, CaptchaStepArgs{captcha, phone});
            });
    connect(page, &PhoneEntryPage::retryLater, this, [this](const QString &text) {
        if (m_services.showRetryLaterNotice)
            m_services.showRetryLaterNotice(text);
    });
    connect(page, &PhoneEntryPage::errorDialogRequested, this, [this](const QString &message) {
        if (m_services.showErrorDialog)
            m_services.showErrorDialog(message);
    });
    keepWithPage(page, m_phoneStep);
    return page;
}

QWidget *SignInFlow::captchaPage(const core::RouteState &route)
{
    const auto *args = argumentsOf<CaptchaStepArgs>(route);
    auto holder = m_services.captchaStep();
    if (args)
        holder->add(zq_captcha_event::Started{args->captcha, args->phone});
    auto *page = new CaptchaPage(*holder, [this] { back(); });
    connect(page, &CaptchaPage::codeSent, this, [this](const ConfirmationCodeEntity &entity) {
        replaceTop(u"confirmation"_s, ConfirmationStepArgs{entity});
    });
    connect(page, &CaptchaPage::retryLater, this, [this](const QString &text) {
        if (m_services.showRetryLaterSnackBar)
            m_services.showRetryLaterSnackBar(text);
    });
    keepWithPage(page, std::move(holder));
    return page;
}

QWidget *SignInFlow::codePage(const core::RouteState &route)
{
    const auto *args = argumentsOf<ConfirmationStepArgs>(route);
    const ConfirmationCodeEntity entity = args ? args->entity : ConfirmationCodeEntity{};
    auto holder = m_services.codeStep();
    holder->add(zq_confirmation_event::Started{entity});
    auto *page = new CodeEntryPage(*holder, entity.ttl, [this] { back(); });
    connect(page, &CodeEntryPage::captchaNeeded, this,
            [this](const QString &phone, const QString &captcha) {
                replaceTop(u"zqAuthCaptcha"_s, CaptchaStepArgs{captcha, phone});
            });
    connect(page, &CodeEntryPage::twoFactorNeeded, this,
            [this] { replaceTop(u"tfaNeeded"_s, {}); });
    connect(page, &CodeEntryPage::registrationNeeded, this,
            [this](const QString &, const models::TokensInfoEntity &tokens) {
                replaceTop(u"zqAuthRegistration"_s, RegistrationStepArgs{tokens});
            });
    connect(page, &CodeEntryPage::userAlreadyExists, this,
            [this](const models::UserInfoModel &user, const models::TokensInfoEntity &tokens) {
                // Creating an account that exists is told; signing in just goes on.
                if (createAccountMode())
                    replaceTop(u"accountAlreadyExists"_s, AccountExistsStepArgs{tokens, user});
                else
                    finishMarketplaceSignIn(tokens, user);
            });
    keepWithPage(page, std::move(holder));
    return page;
}

QWidget *SignInFlow::twoFactorPage()
{
    return new TwoFactorNoticePage(createAccountMode(), [this] { back(); });
}

QWidget *SignInFlow::registrationPage(const core::RouteState &route)
{
    const auto *args = argumentsOf<RegistrationStepArgs>(route);
    const models::TokensInfoEntity tokens = args ? args->tokens : models::TokensInfoEntity{};
    auto holder = m_services.registrationStep();
    auto *page = new RegistrationPage(*holder, [this] { back(); });
    connect(page, &RegistrationPage::accountCreated, this,
            [this, tokens](const models::UserInfoModel &user) {
                finishMarketplaceSignIn(tokens, user);
            });
    connect(page, &RegistrationPage::errorDialogRequested, this, [this](const QString &message) {
        if (m_services.showErrorDialog)
            m_services.showErrorDialog(message);
    });
    keepWithPage(page, std::move(holder));
    return page;
}

QWidget *SignInFlow::accountExistsPage(const core::RouteState &route)
{
    const auto *args = argumentsOf<AccountExistsStepArgs>(route);
    const AccountExistsStepArgs step = args ? *args : AccountExistsStepArgs{};
    return new AccountExistsPage(
        step.user, [this, step] { finishMarketplaceSignIn(step.tokens, step.user); },
        [this] { back(); });
}

void SignInFlow::finishMarketplaceSignIn(const models::TokensInfoEntity &tokens,
                                         const models::UserInfoModel &user)
{
    m_services.cubit.onMarketplaceSignedIn(tokens);
    if (m_services.updateUser)
        m_services.updateUser(user);
    const std::optional<core::MeetingLink> link = m_services.pending.state().pendingRoomLink;
    if (link && m_services.openPendingRoom) {
        m_services.openPendingRoom(*link);
        m_services.pending.add(core::SetPendingRoomLink{std::nullopt});
        return;
    }
    m_services.router.goNamed(u"meeting"_s);
}

void SignInFlow::replaceTop(const QString &route, std::any arguments)
{
    m_services.router.pop();
    if (!m_services.router.push(route, std::move(arguments)))
        qCWarning(lcSignIn).noquote() << "could not open" << route;
}

void SignInFlow::back()
{
    // A code accepted but not carried to the end leaves no credentials on the calls.
    m_services.cubit.dropUnpublishedCredentials();
    m_services.router.pop();
}

bool SignInFlow::createAccountMode() const
{
    return m_phoneStep && m_phoneStep->state().zqAuthType == ZqAuthType::createAccount;
}

} // namespace kelvara::auth
