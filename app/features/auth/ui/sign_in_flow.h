#pragma once

#include "base/failures/failure.h"
#include "core/holders/pending_navigation_holder.h"
#include "core/routing/router.h"
#include "core/settings/app_config_cubit.h"
#include "features/auth/state/auth_cubit.h"
#include "features/auth/state/guest_auth_bloc.h"
#include "features/auth/state/zq_auth_bloc.h"
#include "features/auth/state/zq_auth_captcha_bloc.h"
#include "features/auth/state/zq_auth_confirmation_bloc.h"
#include "features/auth/state/zq_auth_registration_bloc.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace kelvara::auth {

// Everything the sign-in screens need from the rest of the program.
struct SignInFlowServices {
    template <class T> using Make = std::function<std::shared_ptr<T>()>;

    core::Router &router;
    AuthCubit &cubit;
    core::PendingNavigationHolder &pending;
    core::AppConfigCubit &settings;

    // A new holder for each page.
    Make<GuestAuthBloc> guestStep;
    Make<ZqAuthBloc> phoneStep;
    Make<ZqAuthCaptchaBloc> captchaStep;
    Make<ZqAuthConfirmationBloc> codeStep;
    Make<ZqAuthRegistrationBloc> registrationStep;

    // The user holder: keep the signed-in user; load the profile of the new session.
    std::function<void(const models::UserInfoModel &)> updateUser;
    std::function<QCoro::Task<FailureOr<models::UserInfoModel>>()> loadUser;
    // The pre-join screen of a meeting that waited for the sign-in.
    std::function<void(const core::MeetingLink &)> openPendingRoom;

    // Notices: the error dialog (the kit's over the pages when none is given), the
    // retry-later warning (a notice, or a snack bar on the captcha step), the legal
    // documents and the marketplace's web site.
    std::function<void(const QString &message)> showErrorDialog;
    std::function<void(const QString &text)> showRetryLaterNotice;
    std::function<void(const QString &text)> showRetryLaterSnackBar;
    std::function<void(const QString &asset, const QString &title)> openDocument;
    std::function<void()> openMarketplaceSite;
};

// The sign-in screens and the moves between them: builds the page of each sign-in route,
// keeps the phone step's holder for the steps under "zqAuth", and ends a sign-in on the
// home screen or on the meeting that waited for it.
class SignInFlow final : public QObject {
    Q_OBJECT
public:
    explicit SignInFlow(SignInFlowServices services, QObject *parent = nullptr);

    // Registers the page of every sign-in route on the router.
    void install();

    // Signs in with the marketplace tokens of a user who has an account.
    void finishMarketplaceSignIn(const models::TokensInfoEntity &tokens,
                                 const models::UserInfoModel &user);

private:
    QWidget *choicePage(const core::RouteState &route);
    QWidget *guestPage();
    QWidget *phonePage(const core::RouteState &route);
    QWidget *captchaPage(const core::RouteState &route);
    QWidget *codePage(const core::RouteState &route);
    QWidget *twoFactorPage();
    QWidget *registrationPage(const core::RouteState &route);
    QWidget *accountExistsPage(const core::RouteState &route);

    QCoro::Task<> finishGuestSignIn(QPointer<QWidget> page, models::GuestCredentials credentials);
    void replaceTop(const QString &route, std::any arguments);
    void back();
    [[nodiscard]] bool createAccountMode() const;

    SignInFlowServices m_services;
    std::shared_ptr<ZqAuthBloc> m_phoneStep; // of the "zqAuth" route family
};

} // namespace kelvara::auth
