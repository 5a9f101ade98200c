#pragma once

#include "base/failures/failure.h"
#include "base/state/failure_or_task.h"
#include "base/values/json_form.h"
#include "core/storage/serial_worker.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kelvara::core {

// A named box of JSON values by text key, kept in one file "<folder>/<name>.json".
// Reads are served from memory; every change rewrites the file atomically on the shared
// storage worker, in the order the changes were made. Lives and is used on one thread.
class JsonBox final {
public:
    // Reads the box's file on the worker. A file that is not a JSON object, or anything
    // but our own regular file at its place, is moved aside ("<file>.broken-<time>") and the
    // box starts empty. What cannot be read or moved is left as it is: the box starts empty
    // and keeps changes in memory only. A read-only file or folder is read and never
    // written: changes stay in memory. Opening never fails.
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

    // Called once, on the first change that could not be written to any box, so the user
    // can be told that settings will not be kept; set on the boxes' thread.
    static void onChangesNotKept(std::function<void(const QString &path)> tell);

    JsonBox(std::shared_ptr<SerialWorker> worker, QString filePath, Json entries,
            bool keeps = true);

private:
    QCoro::Task<FailureOr<Unit>> save();
    void tellNotKept() const;

    static inline bool s_told = false;

    std::shared_ptr<SerialWorker> m_worker;
    QString m_filePath;
    Json m_entries;
    bool m_keeps;
};

} // namespace kelvara::core
