#include "composition/wiring_feedback.h"

#include "composition/configuration_gate.h"
#include "composition/wiring_app_session.h"
#include "core/config/app_start_bloc.h"
#include "core/routing/router.h"
#include "features/feedback/data/feedback_api_client.h"
#include "features/feedback/data/feedback_repository.h"
#include "features/feedback/data/media_kinds.h"
#include "features/feedback/state/feedback_bloc.h"
#include "features/feedback/ui/feedback_page.h"
#include "models/feedback/feedback_page_args.h"
#include "platform/files/file_picker.h"
#include "protocol/event_log/event_logger.h"
#include "protocol/http/authorized_http_client.h"
#include "ui_kit/pages/backgrounds.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::composition {
namespace {

std::shared_ptr<feedback::FeedbackRepository> feedbackRepository(core::ServiceLocator &locator)
{
    auto client = std::make_shared<feedback::FeedbackApiClient>(
        locator.locate<protocol::AuthorizedHttpClient>(),
        [&locator] { return locator.locate<LoadedAddresses>()->webBase; });
    return std::make_shared<feedback::FeedbackRepository>(client,
                                                          locator.locate<protocol::EventLogger>());
}

feedback::ReportContext reportContext(core::ServiceLocator &locator, const AppSession &session,
                                      const QString &roomId)
{
    feedback::ReportContext context{.productName = core::deviceInfo().productName,
                                    .version = core::packageInfo().version,
                                    .roomId = roomId};
    if (locator.isRegistered<core::AppStartBloc>())
        if (const auto *fetched =
                std::get_if<core::ConfigFetched>(&locator.locate<core::AppStartBloc>()->state())) {
            context.version = fetched->packageInfo.version;
            if (fetched->deviceInfo)
                context.productName = fetched->deviceInfo->productName;
        }
    if (const auto &user = session.users->state().user) {
        context.userId = user->userId;
        context.phone = user->phoneNumber;
        context.name = user->displayedName;
    }
    return context;
}

} // namespace

void installFeedback(core::ServiceLocator &locator, core::Router &router, AppSession &session)
{
    core::ServiceLocator *l = &locator;
    core::Router *r = &router;
    AppSession *s = &session;
    router.setPageFactory(u"feedbackPageName"_s, [l, r, s](const core::RouteState &state) {
        const auto *args = std::any_cast<models::FeedbackPageArgs>(&state.arguments);
        const models::FeedbackPageArgs given = args ? *args : models::FeedbackPageArgs{};
        auto picker = l->locate<platform::FilePicker>();
        auto bloc = std::make_shared<feedback::FeedbackBloc>(
            feedbackRepository(*l), [picker]() -> QCoro::Task<std::optional<QStringList>> {
                auto picking = picker->pick(nullptr, {.kindName = u"Media"_s,
                                                      .extensions = feedback::mediaExtensions(),
                                                      .allowMultiple = true});
                co_return co_await std::move(picking);
            });
        auto *page = new feedback::FeedbackPage(
            {.bloc = bloc,
             .context = [l, s, roomId = given.roomId] { return reportContext(*l, *s, roomId); },
             .close =
                 [r] {
                     if (!r->pop())
                         r->goNamed(u"meeting"_s);
                 },
             .showLogo = given.context != models::FeedbackContext::duringMeeting});
        // The form itself is transparent: it lies on the application's background.
        auto *host = new ui::AppBackground;
        auto *layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        return host;
    });
}

} // namespace kelvara::composition
