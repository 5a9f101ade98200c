#pragma once

#include "base/failures/failure.h"
#include "base/state/failure_or_task.h"
#include "base/values/json_form.h"
#include "core/storage/serial_worker.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <string>

namespace kelvara::core {

// A named box of JSON values by text key, kept in one file "<folder>/<name>.json".
// Reads are served from memory; every change rewrites the file atomically on the shared
// storage worker, in the order the changes were made. Lives and is used on one thread.
class JsonBox final {
public:
    // Reads the box's file on the worker. A file that is not a JSON object is kept aside
    // ("<file>.broken-<time>") and the box starts empty; an unreadable folder fails.
    static QCoro::Task<FailureOr<std::shared_ptr<JsonBox>>>
    open(std::shared_ptr<SerialWorker> worker, QString folder, QString name);

    [[nodiscard]] std::optional<Json> value(const std::string &key) const;
    [[nodiscard]] bool contains(const std::string &key) const { return m_entries.contains(key); }

    // Completes when the file holds the change (the memory holds it at once).
    QCoro::Task<FailureOr<Unit>> put(const std::string &key, Json value);
    QCoro::Task<FailureOr<Unit>> remove(const std::string &key);

    // Copies an entry that could not be used to "<file>.<key>.broken.json" before the
    // caller replaces it.
    QCoro::Task<FailureOr<Unit>> keepEntryAside(const std::string &key);

    [[nodiscard]] const QString &filePath() const { return m_filePath; }

    JsonBox(std::shared_ptr<SerialWorker> worker, QString filePath, Json entries);

private:
    QCoro::Task<FailureOr<Unit>> save();

    std::shared_ptr<SerialWorker> m_worker;
    QString m_filePath;
    Json m_entries;
};

} // namespace kelvara::core
