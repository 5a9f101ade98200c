#pragma once

#include "base/state/failure_or_task.h"
#include "core/release_notes/release_notes.h"
#include "core/storage/key_value_cache.h"

#include <functional>
#include <memory>

namespace kelvara::core {

// Writes one event-log record: the event type's name, the level's name and the text.
using EventLogWriter =
    std::function<void(const QString &eventType, const QString &level, const QString &text)>;

// The shipped notes and the version whose notes the user has seen.
class ReleaseNotesRepository {
public:
    static constexpr auto kLastSeenKey = "last_seen_release_notes_version";

    // `assetPath`: the notes document (the shipped asset unless a test gives another).
    ReleaseNotesRepository(std::shared_ptr<KeyValueCache> preferences, EventLogWriter log,
                           QString assetPath);
    virtual ~ReleaseNotesRepository() = default;

    virtual QCoro::Task<FailureOr<ReleaseNotes>> loadReleaseNotes(QString languageCode);
    [[nodiscard]] virtual FailureOr<QString> getLastSeenReleaseNotesVersion();
    virtual QCoro::Task<FailureOr<Unit>> setLastSeenReleaseNotesVersion(QString version);

private:
    std::shared_ptr<KeyValueCache> m_preferences;
    EventLogWriter m_log;
    QString m_assetPath;
};

inline constexpr auto kReleaseNotesAsset = ":/assets/release_notes/release_notes_windows.json";

} // namespace kelvara::core
