#include "composition/composition_areas.h"

#include "core/release_notes/release_notes_repository.h"
#include "core/storage/key_value_cache.h"

#include <QLoggingCategory>

namespace kelvara::composition {

namespace {
Q_LOGGING_CATEGORY(lcReleaseNotesEvents, "kelvara.events")

// The event-log records of the release notes go to the debug log until the event logger
// exists; none of them holds a secret.
core::EventLogWriter debugEventLogWriter()
{
    return [](const QString &eventType, const QString &level, const QString &text) {
        qCDebug(lcReleaseNotesEvents).noquote() << level << eventType << text;
    };
}
} // namespace

// Rows 31 to 98, in their order, as their classes land. The sign-in and profile rows are made
// by the session once the configuration is loaded (wiring_app_session.h).
void registerClientsAndRepositories(Registrar &registrar)
{
    core::ServiceLocator &locator = registrar.locator();
    // Row 96: the shipped notes and the last version the user has seen.
    registrar.addSingleton<core::ReleaseNotesRepository>([&locator] {
        return std::make_shared<core::ReleaseNotesRepository>(
            lookUp<core::KeyValueCache>(locator), debugEventLogWriter(),
            QString::fromLatin1(core::kReleaseNotesAsset));
    });
}

} // namespace kelvara::composition
