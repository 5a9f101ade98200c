#include "core/storage/key_value_cache.h"

#include "base/values/json_form.h"

using namespace Qt::StringLiterals;

namespace kelvara::core {

KeyValueCache::KeyValueCache(std::shared_ptr<JsonBox> preferences)
    : m_preferences(std::move(preferences))
{
}

FailureOr<QString> KeyValueCache::readString(const QString &key) const
{
    const auto stored = m_preferences->value(key.toStdString());
    if (!stored)
        return failureOf(NotFoundFailure{});
    if (!stored->is_string()) {
        return failureOf(JsonFormatFailure{
            key, u"Expected a text, got "_s + QString::fromLatin1(stored->type_name()),
            u"KeyValueCache"_s});
    }
    return QString::fromStdString(stored->get<std::string>());
}

QCoro::Task<FailureOr<Unit>> KeyValueCache::writeString(QString key, QString value)
{
    const std::string storedKey = key.toStdString();
    Json text = value.toStdString();
    auto storing = m_preferences->put(storedKey, std::move(text));
    const std::weak_ptr<const bool> alive = m_alive;
    auto stored = co_await std::move(storing);
    if (stored && !alive.expired())
        notifyWatchers(key, value);
    co_return stored;
}

QCoro::Task<FailureOr<Unit>> KeyValueCache::remove(QString key)
{
    const std::string storedKey = key.toStdString();
    auto removing = m_preferences->remove(storedKey);
    const std::weak_ptr<const bool> alive = m_alive;
    auto removed = co_await std::move(removing);
    if (removed && !alive.expired())
        notifyWatchers(key, std::nullopt);
    co_return removed;
}

void KeyValueCache::closeWatchers()
{
    for (const auto &watcher : std::as_const(m_watchers))
        watcher->close();
    m_watchers.clear();
}

std::shared_ptr<KeyValueWatcher> KeyValueCache::watch(const QString &key)
{
    if (hasOpenWatcher(key))
        return m_watchers.value(key);
    const auto stored = readString(key);
    auto watcher = std::make_shared<KeyValueWatcher>(stored ? std::optional<QString>(*stored)
                                                            : std::optional<QString>());
    m_watchers.insert(key, watcher);
    return watcher;
}

bool KeyValueCache::hasOpenWatcher(const QString &key) const
{
    const auto found = m_watchers.constFind(key);
    return found != m_watchers.cend() && !(*found)->isClosed();
}

void KeyValueCache::notifyWatchers(const QString &key, const std::optional<QString> &value)
{
    if (hasOpenWatcher(key))
        m_watchers.value(key)->add(value);
    else
        m_watchers.remove(key);
}

} // namespace kelvara::core
