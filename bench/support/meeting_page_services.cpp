/*
 * Fills a service locator with what the meeting page asks for, without the whole application
 * around it. Shared holders go in as ready instances, while the blocs are made by factories over
 * one room repository. The constructor does all the wiring, and pageOf() then builds a page from
 * the locator and router for a given room. The object must outlive its pages and stay where it is,
 * as factories capture its address.
 */
#include "meeting_page_services.h"

#include "composition/meeting/meeting_page.h"
#include "composition/meeting/process_media_engine.h"
#include "composition/root_holders.h"
#include "core/holders/notification_bloc.h"
#include "core/holders/pending_navigation_holder.h"
#include "core/settings/app_config_cubit.h"
#include "core/storage/persisted_state_storage.h"
#include "core/storage/serial_worker.h"
#include "fake_wake_lock.h"
#include "features/meeting_session/meeting_room_use_cases.h"
#include "features/meeting_session/state/alerts_bloc.h"
#include "features/meeting_session/state/devices/hardware_bloc.h"
#include "features/meeting_session/state/meeting_room_bloc.h"
#include "models/room/room_route_args.h"
#include "platform/media/media_engine_loader.h"
#include "platform/media/media_room.h"

#include <QCoroTask>

using namespace Qt::StringLiterals;

namespace kelvara::bench {

namespace media = platform::media;

MeetingPageServices::MeetingPageServices(const core::AppConfigState &settings,
                                         const std::shared_ptr<media::MediaEngine> &engine)
{
    auto worker = std::make_shared<core::SerialWorker>(u"bench-storage"_s);
    // Runs the event loop until the storage is built in the temporary directory, so the settings
    // cubit below can be given it at once. qFatal ends the process, so nothing after it sees a
    // missing storage.
    auto storage = QCoro::waitFor(core::PersistedStateStorage::build(worker, dir.path()));
    if (!storage)
        qFatal("bench: no settings storage");
    auto roots = std::make_shared<composition::RootHolders>();
    roots->settings = std::make_shared<core::AppConfigCubit>(*storage, settings);
    roots->notifications = std::make_shared<core::NotificationBloc>();
    roots->pendingNavigation = std::make_shared<core::PendingNavigationHolder>();
    // A program that links the engine in cannot load its library as well: the two would
    // register the same signalling schema twice.
    auto engines = std::make_shared<composition::ProcessMediaEngine>(
        [engine]() -> QCoro::Task<composition::ProcessMediaEngine::Result> {
            // An engine passed to the constructor is handed over as it is; only an empty pointer
            // gets as far as the loader, which is then asked for synthetic sources.
            if (engine)
                co_return media::Shared<media::MediaEngine>{engine};
            auto loading =
                media::loadMediaEngine(media::MediaEngineSettings{.syntheticSources = true});
            co_return co_await loading;
        });
    // Holds engines by value and asks for the engine when called, so building the services does
    // not itself make this request. The locator gets the same object below, so both share one
    // engine.
    roots->hardware =
        std::make_shared<room::HardwareBloc>(log, [engines] { return engines->engine(); });
    locator.addInstance(roots);
    locator.addInstance(engines);
    // A separate sink from the member log, which the room repository and the hardware bloc write
    // to. Events sent to the locator's sink do not show up in log.
    locator.addInstance<protocol::EventLogSink>(std::make_shared<protocol::InMemoryEventLogSink>());
    locator.addInstance<platform::WakeLock>(std::make_shared<testing::FakeWakeLock>());
    locator.addFactory<room::AlertsBloc>([] { return std::make_shared<room::AlertsBloc>(); });
    locator.addFactory<room::MeetingRoomBloc>([this] {
        auto made =
            std::make_shared<room::MeetingRoomBloc>(testing::meetingRoomUseCasesOver(rooms));
        // Kept weakly, so a benchmark can reach the bloc without prolonging its life: lock() gives
        // null once its owners let go. Making another bloc replaces it.
        meeting = made;
        return made;
    });
    locator.addFactory<room::ModeratorBloc>([this] {
        return std::make_shared<room::ModeratorBloc>(testing::moderatorUseCasesOver(rooms));
    });
    locator.addFactory<room::RoomSessionsBloc>([this] {
        return std::make_shared<room::RoomSessionsBloc>(testing::roomSessionsUseCasesOver(rooms));
    });
    // Shares the pending navigation holder with the root holders in the locator, so both see the
    // same pending navigation.
    router = std::make_unique<core::Router>(roots->pendingNavigation);
}

QWidget *MeetingPageServices::pageOf(const std::shared_ptr<media::MediaRoom> &room)
{
    core::RouteState route;
    route.arguments = models::RoomPageArgs{models::MediaRoomHandle(room), u"Bench"_s};
    return composition::meetingPage(route, locator, *router);
}

} // namespace kelvara::bench
