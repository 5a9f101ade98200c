#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace kelvara::core {

// The values of one preference key as a stream: holds the latest value and gives it to
// each new listener first. Once closed, nothing more is added.
class KeyValueWatcher final : public QObject {
    Q_OBJECT
public:
    explicit KeyValueWatcher(std::optional<QString> seed)
        : m_latest(std::move(seed))
    {
    }

    [[nodiscard]] const std::optional<QString> &latest() const { return m_latest; }
    [[nodiscard]] bool isClosed() const { return m_closed; }
    void close() { m_closed = true; }

    // Calls `onValue` now with the latest value, then with each new one, until
    // `receiver` is destroyed.
    template <class F> void listen(QObject *receiver, F onValue)
    {
        std::invoke(onValue, m_latest);
        connect(this, &KeyValueWatcher::changed, receiver,
                [this, onValue = std::move(onValue)] { std::invoke(onValue, m_latest); });
    }

    void add(std::optional<QString> value)
    {
        if (m_closed)
            return;
        m_latest = std::move(value);
        Q_EMIT changed();
    }

Q_SIGNALS:
    void changed();

private:
    std::optional<QString> m_latest;
    bool m_closed = false;
};

} // namespace kelvara::core
