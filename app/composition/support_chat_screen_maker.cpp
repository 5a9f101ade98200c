#include "composition/support_chat_screen_maker.h"

#include "composition/loaded_web_base.h"
#include "composition/locate_if_there.h"
#include "core/locator/service_locator.h"
#include "features/support/state/support_chat_bloc.h"
#include "features/support/ui/support_chat_screen.h"
#include "platform/clipboard/clipboard.h"
#include "platform/files/file_picker.h"
#include "platform/url_launcher/url_launcher.h"
#include "protocol/http/authorized_http_client.h"
#include "protocol/http/picture_fetch.h"

namespace kelvara {
namespace {

bool sameOrigin(const QUrl &one, const QUrl &other)
{
    return one.scheme().compare(other.scheme(), Qt::CaseInsensitive) == 0 &&
           one.host().compare(other.host(), Qt::CaseInsensitive) == 0 &&
           one.port(-1) == other.port(-1);
}

// Pictures come through the shared client; only our own web endpoints see the session.
chat_kit::ChatPictures::Fetch pictureFetch(core::ServiceLocator &locator)
{
    auto http = locateIfThere<protocol::AuthorizedHttpClient>(locator);
    if (!http)
        return {};
    return [http, webBase = QUrl(composition::loadedWebBase(locator))](QUrl url) {
        const bool own = !webBase.isEmpty() && sameOrigin(url, webBase);
        return protocol::fetchPictureBytes(*http, std::move(url), own);
    };
}

} // namespace

std::function<QWidget *()> supportChatScreenMaker(core::ServiceLocator &locator)
{
    if (!locator.isRegistered<support::SupportChatBloc>())
        return {};
    return [&locator]() -> QWidget * {
        auto bloc = locator.locate<support::SupportChatBloc>();
        auto clipboard = locateIfThere<platform::Clipboard>(locator);
        auto launcher = locateIfThere<platform::UrlLauncher>(locator);
        auto picker = locateIfThere<platform::FilePicker>(locator);
        support::SupportChatScreen::Services services;
        // The holder lives for the session; the screen holds it while it is shown.
        services.watch = [bloc](QObject *receiver,
                                std::function<void(const models::SupportChatState &)> onState) {
            bloc->watch(receiver, std::move(onState));
        };
        services.add = [bloc](models::SupportChatEvent event) { bloc->add(std::move(event)); };
        services.rateAfterThanks = [bloc](int stars) { bloc->rateAfterThanks(stars); };
        services.clipboard = clipboard.get();
        services.urlLauncher = launcher.get();
        services.filePicker = picker.get();
        services.fetchPicture = pictureFetch(locator);
        // The locator keeps the platform services for the whole run, past every screen.
        return new support::SupportChatScreen(std::move(services));
    };
}

} // namespace kelvara
