#include "core/storage/json_box.h"

#include "core/storage/atomic_file.h"

#include <QDir>
#include <QLoggingCategory>

#include <qcoro/qcorofuture.h>

using namespace Qt::StringLiterals;

namespace kelvara::core {
namespace {
Q_LOGGING_CATEGORY(lcBox, "kelvara.storage")

// Runs on the worker.
std::expected<Json, QString> readEntries(const QString &path)
{
    const auto bytes = readFileIfExists(path);
    if (!bytes)
        return std::unexpected(bytes.error());
    if (!*bytes)
        return Json::object();
    Json parsed = Json::parse(bytes->value().toStdString(), nullptr, false);
    if (parsed.is_object())
        return parsed;
    const auto copy = keepAside(path);
    if (!copy)
        return std::unexpected(copy.error()); // never replace what could not be saved
    qCWarning(lcBox).noquote() << "[JsonBox] unreadable file kept aside as" << *copy;
    return Json::object();
}

// Plain results cross the thread: QFuture cannot hold std::expected on g++ 12.
struct Outcome {
    Json entries;
    QString error;
};

QString errorOf(const std::expected<void, QString> &written)
{
    return written ? QString() : written.error();
}

FailureOr<Unit> asResult(const QString &error)
{
    if (!error.isEmpty())
        return failureOf(UnexpectedFailure{error});
    return Unit{};
}

QByteArray bytesOf(const Json &json)
{
    return QByteArray::fromStdString(json.dump(2, ' ', false, Json::error_handler_t::replace));
}

} // namespace

JsonBox::JsonBox(std::shared_ptr<SerialWorker> worker, QString filePath, Json entries)
    : m_worker(std::move(worker))
    , m_filePath(std::move(filePath))
    , m_entries(std::move(entries))
{
}

QCoro::Task<FailureOr<std::shared_ptr<JsonBox>>> JsonBox::open(std::shared_ptr<SerialWorker> worker,
                                                               QString folder, QString name)
{
    const QString path = QDir(folder).filePath(name + u".json"_s);
    // Named before co_await: g++ 12 destroys temporaries of a co_await expression twice.
    const auto job = [path] {
        auto entries = readEntries(path);
        return entries ? Outcome{std::move(*entries), {}} : Outcome{{}, entries.error()};
    };
    auto reading = worker->run(job);
    Outcome read = co_await reading;
    if (!read.error.isEmpty())
        co_return failureOf(UnexpectedFailure{read.error});
    co_return std::make_shared<JsonBox>(std::move(worker), path, std::move(read.entries));
}

std::optional<Json> JsonBox::value(const std::string &key) const
{
    const auto found = m_entries.find(key);
    if (found == m_entries.end())
        return std::nullopt;
    return *found;
}

QCoro::Task<FailureOr<Unit>> JsonBox::put(const std::string &key, Json value)
{
    m_entries[key] = std::move(value);
    return save();
}

QCoro::Task<FailureOr<Unit>> JsonBox::remove(const std::string &key)
{
    m_entries.erase(key);
    return save();
}

QCoro::Task<FailureOr<Unit>> JsonBox::save()
{
    // The bytes are taken now, so the file follows the order of the changes.
    const QByteArray bytes = bytesOf(m_entries);
    const QString path = m_filePath;
    const auto job = [path, bytes] { return errorOf(writeFileAtomically(path, bytes)); };
    auto writing = m_worker->run(job);
    const QString error = co_await writing;
    co_return asResult(error);
}

QCoro::Task<FailureOr<Unit>> JsonBox::keepEntryAside(const std::string &key)
{
    const auto entry = value(key);
    if (!entry) {
        const FailureOr<Unit> nothingToKeep = Unit{};
        co_return nothingToKeep;
    }
    const QByteArray bytes = bytesOf(*entry);
    const QString path = m_filePath + u'.' + QString::fromStdString(key) + u".broken.json"_s;
    const auto job = [path, bytes] { return errorOf(writeFileAtomically(path, bytes)); };
    auto writing = m_worker->run(job);
    const QString error = co_await writing;
    co_return asResult(error);
}

} // namespace kelvara::core
