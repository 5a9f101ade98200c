/*
 * Records what a room emits, in order of arrival, so that a test can wait for an event and then
 * check its place among the others. One handler fills two lists in step, so an index found in the
 * texts also fits the events.
 */
#pragma once

#include "platform/media/media_room.h"
#include "support/state_wait.h"

#include <QStringList>
#include <QTest>

namespace kelvara::testing {

// Keeps the text form of every event a room emits, for order-sensitive checks.
class RoomEventRecorder {
public:
    explicit RoomEventRecorder(platform::media::MediaRoom &room)
    {
        // With m_context as the receiver, the connection ends with the recorder, so a room that
        // lives longer does not call into a dead one.
        QObject::connect(&room, &platform::media::MediaRoom::eventOccurred, &m_context,
                         [this](const platform::media::RoomEvent &event) {
                             m_events.append(event);
                             m_texts.append(toText(event));
                         });
    }

    [[nodiscard]] const QStringList &texts() const { return m_texts; }
    [[nodiscard]] const QList<platform::media::RoomEvent> &events() const { return m_events; }
    void clear()
    {
        m_texts.clear();
        m_events.clear();
    }
    // Waits until an event whose text starts with prefix arrives.
    bool waitFor(const QString &prefix, int timeoutMs = kStateWaitMs)
    {
        // Events already recorded count too: to wait for a second one with the same prefix, call
        // clear() first.
        return QTest::qWaitFor([&] { return has(prefix); }, timeoutMs);
    }
    [[nodiscard]] bool has(const QString &prefix) const
    {
        return std::ranges::any_of(m_texts, [&](const QString &t) { return t.startsWith(prefix); });
    }
    [[nodiscard]] qsizetype indexOf(const QString &prefix) const
    {
        const auto it =
            std::ranges::find_if(m_texts, [&](const QString &t) { return t.startsWith(prefix); });
        // When comparing positions, rule out -1 first, as a missing event would seem to come
        // earliest.
        return it == m_texts.end() ? -1 : it - m_texts.begin();
    }
    // The pointer leads into m_events, so do not keep it past clear() or the next event.
    template <class E> [[nodiscard]] const E *first() const
    {
        for (const auto &event : m_events) {
            if (const auto *found = std::get_if<E>(&event))
                return found;
        }
        return nullptr;
    }
    template <class E> [[nodiscard]] const E *last() const
    {
        for (auto it = m_events.crbegin(); it != m_events.crend(); ++it) {
            if (const auto *event = std::get_if<E>(&*it))
                return event;
        }
        return nullptr;
    }

private:
    QObject m_context;
    QList<platform::media::RoomEvent> m_events;
    QStringList m_texts;
};

} // namespace kelvara::testing
