#include "composition/composition_areas.h"

#include "base/state/failure_or_task.h"
#include "composition/key_value_preferences.h"
#include "core/storage/serial_worker.h"
#include "platform/notifications/inert_local_notifications.h"
#include "platform/paths/known_folders.h"

using namespace Qt::StringLiterals;

namespace kelvara::composition {

namespace {

// Row 4: every preference read once, before the key-value cache is made from them.
QCoro::Task<FailureOr<std::shared_ptr<KeyValuePreferences>>> loadPreferences(QString folder)
{
    const auto made = platform::ensureFolder(folder);
    if (!made) {
        FailureOr<std::shared_ptr<KeyValuePreferences>> failed = failureOf(
            UnexpectedFailure{u"Unable to get application data directory: "_s + made.error()});
        co_return failed;
    }
    auto worker = std::make_shared<core::SerialWorker>(u"kelvara-preferences"_s);
    auto opening = core::JsonBox::open(std::move(worker), *made, u"preferences"_s);
    auto box = co_await opening;
    if (!box) {
        FailureOr<std::shared_ptr<KeyValuePreferences>> failed = failureOf(box.error());
        co_return failed;
    }
    FailureOr<std::shared_ptr<KeyValuePreferences>> loaded =
        std::make_shared<KeyValuePreferences>(KeyValuePreferences{std::move(*box)});
    co_return loaded;
}

} // namespace

// Rows 1 to 4; rows 3 and 4 are awaited. Rows 2 and 3 join as their classes land.
QCoro::Task<FailureOr<Unit>> registerPlatformServices(Registrar &registrar,
                                                      const platform::KnownFolders &folders)
{
    // Row 1: the one notification area of the process at every lookup.
    registrar.addFactory<platform::LocalNotifications>(
        [notifications = std::make_shared<platform::InertLocalNotifications>()] {
            return notifications;
        },
        u"PlatformNotifications"_s);
    const QString &folder = folders.applicationData();
    auto adding = registrar.addAwaitedSingleton<KeyValuePreferences>(
        [folder] { return loadPreferences(folder); });
    FailureOr<Unit> preferences = co_await adding;
    co_return preferences;
}

} // namespace kelvara::composition
