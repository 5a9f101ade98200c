#include "composition/wiring_sign_in.h"

#include "core/holders/notification_bloc.h"
#include "core/holders/pending_navigation_holder.h"
#include "core/routing/meeting_link.h"
#include "features/profile/data/user_entity_mapping.h"
#include "models/documents/document_page_args.h"
#include "platform/url_launcher/url_launcher.h"
#include "protocol/grpc/grpc_clients.h"
#include "ui_kit/notices/in_app_notices.h"
#include "ui_kit/notices/snack_bar.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace kelvara::composition {
namespace {
Q_LOGGING_CATEGORY(lcSignIn, "kelvara.signin")

auth::SignInFlowServices signInServices(core::ServiceLocator &locator, core::Router &router,
                                        AppSession &session)
{
    using namespace auth;
    auto settings = locator.locate<core::AppConfigCubit>();
    auto launcher = locator.locate<platform::UrlLauncher>();
    AppSession *s = &session;
    return SignInFlowServices{
        .router = router,
        .cubit = *session.cubit,
        .pending = *locator.locate<core::PendingNavigationHolder>(),
        .settings = *settings,
        .guestStep = [&locator] { return locator.locate<GuestAuthBloc>(); },
        .phoneStep = [&locator] { return locator.locate<ZqAuthBloc>(); },
        .captchaStep = [&locator] { return locator.locate<ZqAuthCaptchaBloc>(); },
        .codeStep = [&locator] { return locator.locate<ZqAuthConfirmationBloc>(); },
        .registrationStep = [&locator] { return locator.locate<ZqAuthRegistrationBloc>(); },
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
        .showRetryLaterNotice =
            [&router](const QString &text) {
                ui::showInAppNotification(router.view(), text, core::NotificationKind::warn);
            },
        .showRetryLaterSnackBar =
            [&router](const QString &text) { ui::showSnackBar(router.view()->window(), text); },
        .openDocument =
            [&router](const QString &asset, const QString &title) {
                router.push(u"pdfPage"_s, std::any(models::DocumentPageArgs{asset, title}));
            },
        .openMarketplaceSite =
            [launcher, site = session.marketplaceSite] {
                if (!launcher->openWebAddress(site))
                    qCWarning(lcSignIn) << "the marketplace site could not be opened";
            },
    };
}
} // namespace

void installSignIn(core::ServiceLocator &locator, core::Router &router, AppSession &session)
{
    auto *flow = new auth::SignInFlow(signInServices(locator, router, session), &router);
    flow->install();
}

} // namespace kelvara::composition
