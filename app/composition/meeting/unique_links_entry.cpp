/*
 * Makes the widgets and callbacks through which a meeting's links are copied, shared or generated.
 * Each maker returns a closure that looks up its services and the loaded main address when it is
 * run, not when it is made. The closures hold the locator, router and meeting by pointer, so these
 * must outlive them. Copies made through the shared helper are confirmed in the meeting's own
 * notice stack.
 */
#include "composition/meeting/unique_links_entry.h"

#include "base/time/wall_clock.h"
#include "composition/loaded_web_base.h"
#include "core/config/platform_flags.h"
#include "core/texts/localization_scope.h"
#include "features/meeting_session/domain/prejoin/room_link.h"
#include "features/meeting_session/domain/room_title.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/ui/copy_room_link.h"
#include "features/meeting_session/ui/in_meeting_notice_stack.h"
#include "features/meeting_session/ui/in_meeting_notices.h"
#include "features/meetings/ui/link_to_room_dialog.h"
#include "features/meetings/ui/meeting_share_panel.h"
#include "features/meetings/ui/unique_links_generator.h"
#include "features/meetings/ui/unique_links_page.h"
#include "platform/files/share_sheet.h"
#include "platform/url_launcher/url_launcher.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace kelvara::composition {
namespace {

// The clipboard is set first, then a success notice goes to the stack found from context, so
// context has to be a widget from which that stack can be reached.
void copyWithMeetingNotice(QWidget *context, const QString &text, const QString &notice)
{
    QGuiApplication::clipboard()->setText(text);
    room::InMeetingNotice shown;
    shown.kind = core::NotificationKind::success;
    shown.title = notice;
    room::InMeetingNoticeStack::of(context).show(shown);
}

} // namespace

std::function<QWidget *(const QString &roomId, QWidget *parent)>
uniqueLinksMaker(core::ServiceLocator &locator)
{
    // The locator is asked for the links bloc on each call, so the registration decides whether
    // generators share one.
    return [l = &locator](const QString &roomId, QWidget *parent) -> QWidget * {
        meetings::UniqueLinksGenerator::Services services;
        services.links = l->locate<meetings::UniqueLinksBloc>();
        services.mainUrl = loadedWebBase(*l);
        services.copyWithNotice = copyWithMeetingNotice;
        services.now = [] { return wallClockNow(); };
        return new meetings::UniqueLinksGenerator(roomId, std::move(services), parent);
    };
}

room::MakeSharePanel sharePanelMaker(core::ServiceLocator &locator)
{
    return [l = &locator](const room::SharePanelRequest &request, QWidget *parent) -> QWidget * {
        const QString mainUrl = loadedWebBase(*l);
        meetings::MeetingSharePanel::Services services;
        // The launcher is optional: without a registration the panel receives null, and the lookup
        // is not attempted.
        services.launcher =
            l->isRegistered<platform::UrlLauncher>() ? l->locate<platform::UrlLauncher>() : nullptr;
        // The request is copied into the closure, since the reference passed in need not last
        // until the user presses copy.
        services.copyLink = [mainUrl, request](QWidget *context) {
            room::copyRoomLink(context, mainUrl, request.roomId, request.participants);
        };
        services.copyWithNotice = copyWithMeetingNotice;
        // The same flag picks the link shown here and is passed to copyRoomLink above: a true
        // participants gives the participant link, false the viewer link. Change both together so
        // that the panel shows what it copies.
        const QString link = request.participants ? room::participantLink(mainUrl, request.roomId)
                                                  : room::viewerLink(mainUrl, request.roomId);
        return new meetings::MeetingSharePanel(request.title, request.roomId, link,
                                               std::move(services), parent);
    };
}

std::function<void(QWidget *context)> linkToRoomOpener(core::ServiceLocator &locator,
                                                       core::Router &router,
                                                       room::MeetingRoomHolder &meeting)
{
    return [l = &locator, r = &router, m = &meeting](QWidget *context) {
        // The state is read through this reference only while the dialog is being opened. The
        // actions below keep copies of the room id and address, so they stay on this room even if
        // the meeting's state changes later.
        const models::RoomNewState &state = m->state();
        const QString roomId = room::mainRoomIdOf(state);
        const QString mainUrl = loadedWebBase(*l);
        // The second value is true only when both conditions hold: an owner of a room with another
        // privacy gets false, and so does a participant who is not the owner of a zqAuthInvites
        // room.
        meetings::RoomInvitation invitation{roomId, room::isLocalParticipantRoomOwner(state) &&
                                                        room::currentRoomMeta(state).roomPrivacy ==
                                                            models::RoomPrivacy::zqAuthInvites};
        meetings::RoomInvitationActions actions;
        actions.copyLink = [mainUrl, roomId](QWidget *from) {
            room::copyRoomLink(from, mainUrl, roomId);
        };
        // Context is held weakly because the press comes later than the opening, when that widget
        // may be gone.
        actions.generateLinks = [r, m, roomId, context = QPointer(context)] {
            // Without the handset flag the links open in a drawer of the running meeting, and the
            // return keeps the page from being pushed as well.
            if (!core::platformFlags().handsetPlatformFlag) {
                m->add(
                    models::meeting_room_event::OpenDrawer{models::OpenDrawer::uniqueInvites, 1});
                return;
            }
            // The title is taken from the state at the press, unlike the room id. Its language
            // follows the context widget, or falls back to Russian once that widget is destroyed.
            const QString title =
                room::roomDisplayTitle(m->state(), context ? languageOf(context) : Language::ru);
            // The page factory casts the route's arguments to exactly this type, so a change of
            // type here must be made there too.
            r->push(u"uniqueLinksPageName"_s, meetings::UniqueLinksPageArgs{roomId, title});
        };
        actions.share = [l, link = room::participantLink(mainUrl, roomId)] {
            l->locate<platform::ShareSheet>()->shareText(link);
        };
        meetings::showLinkToRoomDialog(context, invitation, std::move(actions));
    };
}

void installUniqueLinksPage(core::ServiceLocator &locator, core::Router &router)
{
    router.setPageFactory(u"uniqueLinksPageName"_s,
                          [l = &locator, r = &router](const core::RouteState &state) -> QWidget * {
                              // The pointer form of any_cast gives null for missing or different
                              // arguments instead of throwing, so a visit to the route without
                              // them yields no page.
                              const auto *args =
                                  std::any_cast<meetings::UniqueLinksPageArgs>(&state.arguments);
                              if (!args)
                                  return nullptr;
                              meetings::UniqueLinksPage::Services services;
                              services.links = l->locate<meetings::UniqueLinksBloc>();
                              services.mainUrl = loadedWebBase(*l);
                              services.copyWithNotice = copyWithMeetingNotice;
                              services.now = [] { return wallClockNow(); };
                              // The page was pushed over the meeting, so one pop returns to it.
                              services.close = [r] { r->pop(); };
                              return new meetings::UniqueLinksPage(*args, std::move(services));
                          });
}

} // namespace kelvara::composition
