/*
 * Builds the meeting lists page and wires its actions to the session, the router and the platform.
 * The page gets a struct of functions, so it asks for sign-in state, navigation, links and detail
 * holders when it needs them. Several of these functions keep plain pointers to the session's
 * locator or to the router, so both must outlive the page.
 */
#include "composition/meeting/meetings_list_entry.h"

#include "base/time/wall_clock.h"
#include "composition/loaded_web_base.h"
#include "core/config/platform_flags.h"
#include "core/texts/texts_table.h"
#include "features/meeting_session/ui/copy_room_link.h"
#include "features/meetings/domain/meeting_details_texts.h"
#include "features/meetings/ui/meetings_page.h"
#include "models/meetings/meetings_list_args.h"
#include "platform/url_launcher/url_launcher.h"
#include "ui_kit/notices/in_app_notices.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace kelvara::composition {

QWidget *makeMeetingsListPage(const std::any &arguments, AppSession &session, core::Router &router)
{
    // The pointer form of any_cast gives null for an empty or differently typed value, where the
    // reference form would throw. The result points into arguments and is used before this
    // function returns.
    const auto *args = std::any_cast<models::MeetingsListArgs>(&arguments);
    meetings::MeetingsPage::Services services;
    services.lists = session.locator.locate<meetings::RoomListBloc>();
    services.signedInWithZq = [cubit = session.cubit] {
        return models::isSignedInWithZq(cubit->state());
    };
    services.watchZq = [cubit = session.cubit](QObject *receiver,
                                               std::function<void(bool)> onChange) {
        // The watcher turns each state it receives into the one bool the page wants; the receiver
        // is the object the watch is tied to.
        cubit->watch(receiver, [onChange = std::move(onChange)](const models::AuthCubitState &s) {
            onChange(models::isSignedInWithZq(s));
        });
    };
    services.openPrepareRoom = [r = &router](const models::PrepareRoomArgs &prepare) {
        r->goNamed(u"prepareRoomRouteName"_s, {}, {}, prepare);
    };
    services.copyRoomLink = [locator = &session.locator](QWidget *context, const QString &id) {
        room::copyRoomLink(context, loadedWebBase(*locator), id);
    };
    services.makeDetailsBloc = [locator = &session.locator] {
        return locator->locate<meetings::MeetingDetailsBloc>();
    };
    services.copyMeetingCode = [](QWidget *context, const QString &roomId) {
        // The code is on the clipboard before the notice says so.
        QGuiApplication::clipboard()->setText(roomId);
        ui::showInAppNotification(context,
                                  textsOf<meetings::MeetingDetailsTexts>(context).codeCopied,
                                  core::NotificationKind::success);
    };
    services.openRecording = [locator = &session.locator](const QString &address) {
        // The launcher's allow-list decides: a file or script address opens nothing.
        locator->locate<platform::UrlLauncher>()->openWebAddress(QUrl(address, QUrl::StrictMode));
    };
    services.now = [] { return wallClockNow(); };
    services.compact = core::platformFlags().isCompactPlatform;
    // Arguments with initialTab 1 pass 1 on; without arguments the page gets an empty optional. It
    // is made with no parent, so the caller has to place or own it.
    return new meetings::MeetingsPage(std::move(services),
                                      args ? args->initialTab : std::optional<int>(), nullptr);
}

} // namespace kelvara::composition
