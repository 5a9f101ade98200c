#include "composition/wiring_sign_in.h"

#include "core/holders/pending_navigation_holder.h"
#include "core/routing/meeting_link.h"
#include "features/profile/data/user_entity_mapping.h"
#include "protocol/grpc/grpc_clients.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace kelvara::composition {
namespace {
Q_LOGGING_CATEGORY(lcSignIn, "kelvara.signin")

// The legal documents open on the route of the document viewer.
struct PdfPageArgs {
    QString asset;
    QString title;
};

auth::SignInFlowServices signInServices(core::ServiceLocator &locator, core::Router &router,
                                        AppSession &session)
{
    using namespace auth;
    auto settings = locator.locate<core::AppConfigCubit>();
    AppSession *s = &session;
    return SignInFlowServices{
        .router = router,
        .cubit = *session.cubit,
        .pending = *locator.locate<core::PendingNavigationHolder>(),
        .settings = *settings,
        .log = session.log,
        .language = [settings] { return settingsLanguage(*settings); },
        .guestStep =
            [s] { return std::make_shared<GuestAuthBloc>(GuestSignInUseCase(*s->accounts)); },
        .phoneStep =
            [s] {
                return std::make_shared<ZqAuthBloc>(
                    RequestConfirmationCodeUseCase(*s->marketplace));
            },
        .captchaStep =
            [s] {
                return std::make_shared<ZqAuthCaptchaBloc>(
                    RequestConfirmationCodeUseCase(*s->marketplace));
            },
        .codeStep =
            [s] {
                return std::make_shared<ZqAuthConfirmationBloc>(
                    SignInWithCodeUseCase(*s->marketplace),
                    RequestConfirmationCodeUseCase(*s->marketplace),
                    GetUserInfoIfExistsUseCase(*s->accounts), s->clients.authInterceptor());
            },
        .registrationStep =
            [s] {
                return std::make_shared<ZqAuthRegistrationBloc>(RegisterUserUseCase(*s->accounts));
            },
        .updateUser =
            [s](const models::UserInfoModel &user) {
                s->users->add(models::user_event::UpdateUser{profile::toUserEntity(user)});
            },
        .loadUser = [s]() -> QCoro::Task<FailureOr<models::UserInfoModel>> {
            auto calling = s->profileRemote->getUserInfo();
            auto reply = co_await calling;
            if (!reply) {
                const protocol::CallError &error = reply.error();
                FailureOr<models::UserInfoModel> failed =
                    failureOf(error.isFailure() ? error.failure : Failure{GetUserDataFailure{}});
                co_return failed;
            }
            s->users->add(models::user_event::UpdateUser{profile::toUserEntity(*reply)});
            FailureOr<models::UserInfoModel> user = *reply;
            co_return user;
        },
        .openPendingRoom =
            [&router](const core::MeetingLink &link) {
                router.go(core::meetingLinkLocation(link));
            },
        .showErrorDialog = {},
        .showRetryLaterNotice = {},
        .showRetryLaterSnackBar = {},
        .openDocument =
            [&router](const QString &asset, const QString &title) {
                router.push(u"pdfPage"_s, PdfPageArgs{asset, title});
            },
        .openMarketplaceSite = [] { qCInfo(lcSignIn) << "the marketplace site has no page yet"; },
    };
}
} // namespace

Language settingsLanguage(core::AppConfigCubit &settings)
{
    return settings.state().appLocale.languageCode == u"en"_s ? Language::en : Language::ru;
}

void installSignIn(core::ServiceLocator &locator, core::Router &router, AppSession &session)
{
    auto *flow = new auth::SignInFlow(signInServices(locator, router, session), &router);
    flow->install();
}

} // namespace kelvara::composition
