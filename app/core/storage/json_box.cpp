#include "core/storage/json_box.h"

#include "base/files/atomic_file.h"

#include <QDir>
#include <QLoggingCategory>

#include <qcoro/qcorofuture.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace kelvara::core {
namespace {
Q_LOGGING_CATEGORY(lcBox, "kelvara.storage")

// Plain results cross the thread: QFuture cannot hold std::expected on g++ 12.
struct Outcome {
    Json entries;
    bool keeps = true; // false: the file could not be read or moved aside, so it is left be
};

// Runs on the worker. The start goes on whatever is in the file: defaults stand in.
Outcome readEntries(const QString &path)
{
    // A read-only place is read as it is and never changed: nothing moved, nothing written.
    const QString readOnly = readOnlyReason(path);
    const bool keeps = readOnly.isEmpty();
    if (!keeps)
        qCWarning(lcBox).noquote()
            << "[JsonBox]" << path << "is" << readOnly << "; changes are kept in memory only";
    const auto bytes = readFileIfExists(path, keeps ? OnForeign::MoveAside : OnForeign::LeaveBe);
    if (!bytes) {
        qCWarning(lcBox).noquote() << "[JsonBox]" << bytes.error() << "; starting empty";
        return {Json::object(), false};
    }
    const std::optional<QByteArray> &content = *bytes;
    if (!content)
        return {Json::object(), keeps};
    Json parsed = Json::parse(content->toStdString(), nullptr, false);
    if (parsed.is_object())
        return {std::move(parsed), keeps};
    if (!keeps)
        return {Json::object(), false};
    const auto copy = keepAside(path);
    if (!copy) {
        // Never replace what could not be saved.
        qCWarning(lcBox).noquote()
            << "[JsonBox] unreadable file" << path << "left be:" << copy.error();
        return {Json::object(), false};
    }
    qCWarning(lcBox).noquote() << "[JsonBox] unreadable file kept aside as" << *copy;
    return {Json::object(), true};
}

std::function<void(const QString &)> &notKeptHandler()
{
    static std::function<void(const QString &)> handler;
    return handler;
}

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

JsonBox::JsonBox(std::shared_ptr<SerialWorker> worker, QString filePath, Json entries, bool keeps)
    : m_worker(std::move(worker))
    , m_filePath(std::move(filePath))
    , m_entries(std::move(entries))
    , m_keeps(keeps)
{
}

void JsonBox::onChangesNotKept(std::function<void(const QString &path)> tell)
{
    notKeptHandler() = std::move(tell);
    s_told = false;
}

QCoro::Task<FailureOr<std::shared_ptr<JsonBox>>> JsonBox::open(std::shared_ptr<SerialWorker> worker,
                                                               QString folder, QString name)
{
    const QString path = QDir(folder).filePath(name + u".json"_s);
    const auto job = [path] { return readEntries(path); };
    auto reading = worker->run(job);
    Outcome read = co_await reading;
    co_return std::make_shared<JsonBox>(std::move(worker), path, std::move(read.entries),
                                        read.keeps);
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
    if (!m_keeps) {
        tellNotKept();
        const FailureOr<Unit> notKept =
            failureOf(UnexpectedFailure{m_filePath + u" is not kept"_s});
        co_return notKept;
    }
    // The bytes are taken now, so the file follows the order of the changes.
    const QByteArray bytes = bytesOf(m_entries);
    const QString path = m_filePath;
    const auto job = [path, bytes] { return errorOf(writeFileAtomically(path, bytes)); };
    auto writing = m_worker->run(job);
    const QString error = co_await writing;
    if (!error.isEmpty())
        tellNotKept();
    co_return asResult(error);
}

void JsonBox::tellNotKept() const
{
    if (s_told || !notKeptHandler())
        return;
    s_told = true;
    notKeptHandler()(m_filePath);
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
