#pragma once

#include "core/storage/json_box.h"
#include "core/storage/key_value_watcher.h"

#include <QHash>

#include <memory>

namespace kelvara::core {

// Text preferences by key ("last_seen_release_notes_version", "selected_virtual_bg") over
// the preferences box, with one watcher per key that follows its writes and removals.
class KeyValueCache final {
public:
    explicit KeyValueCache(std::shared_ptr<JsonBox> preferences);

    // NotFoundFailure when the key is absent; a JsonFormatFailure when it holds no text.
    [[nodiscard]] FailureOr<QString> readString(const QString &key) const;
    // Watchers hear of a change only once it is stored.
    QCoro::Task<FailureOr<Unit>> writeString(QString key, QString value);
    QCoro::Task<FailureOr<Unit>> remove(QString key);

    // The key's open watcher, or a new one seeded with the stored value.
    std::shared_ptr<KeyValueWatcher> watch(const QString &key);

    [[nodiscard]] bool hasOpenWatcher(const QString &key) const;
    // Adds the value to the key's open watcher; a closed one is dropped, so the next
    // watch of the key starts afresh.
    void notifyWatchers(const QString &key, const std::optional<QString> &value);

    // Closes every open watcher and forgets it; for the end of the process.
    void closeWatchers();

    [[nodiscard]] qsizetype watcherCount() const { return m_watchers.size(); }

private:
    std::shared_ptr<JsonBox> m_preferences;
    // A write may finish after the cache is gone; it then tells no watcher.
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
    QHash<QString, std::shared_ptr<KeyValueWatcher>> m_watchers;
};

} // namespace kelvara::core
