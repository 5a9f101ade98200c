#include "composition/meeting/meetings_list_entry.h"

#include "base/time/wall_clock.h"
#include "composition/loaded_web_base.h"
#include "features/meeting_session/ui/copy_room_link.h"
#include "features/meetings/ui/meetings_page.h"
#include "models/meetings/meetings_list_args.h"

using namespace Qt::StringLiterals;

namespace kelvara::composition {

QWidget *makeMeetingsListPage(const std::any &arguments, AppSession &session, core::Router &router)
{
    const auto *args = std::any_cast<models::MeetingsListArgs>(&arguments);
    meetings::MeetingsPage::Services services;
    services.lists = session.locator.locate<meetings::RoomListBloc>();
    services.signedInWithZq = [cubit = session.cubit] {
        return models::isSignedInWithZq(cubit->state());
    };
    services.watchZq = [cubit = session.cubit](QObject *receiver,
                                               std::function<void(bool)> onChange) {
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
    services.now = [] { return wallClockNow(); };
    return new meetings::MeetingsPage(std::move(services),
                                      args ? args->initialTab : std::optional<int>(), nullptr);
}

} // namespace kelvara::composition
