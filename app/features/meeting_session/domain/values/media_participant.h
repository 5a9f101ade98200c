#pragma once

#include "platform/media/participant.h"

#include <QHashFunctions>
#include <QString>

#include <cstddef>
#include <memory>
#include <utility>

namespace kelvara::models {

// A participant of the media room held in a value. Two are equal when the media layer would
// take them for the same participant (same sid and identity), even as different objects.
class MediaParticipant {
public:
    MediaParticipant() = default;
    explicit MediaParticipant(platform::media::ParticipantPtr participant)
        : m_participant(std::move(participant))
    {
    }

    [[nodiscard]] const platform::media::ParticipantPtr &get() const { return m_participant; }
    [[nodiscard]] platform::media::Participant *operator->() const { return m_participant.get(); }
    explicit operator bool() const { return m_participant != nullptr; }

    friend bool operator==(const MediaParticipant &a, const MediaParticipant &b)
    {
        if (a.m_participant == b.m_participant)
            return true;
        return a.m_participant && b.m_participant && a.m_participant->sid == b.m_participant->sid &&
               a.m_participant->identity == b.m_participant->identity;
    }

    friend std::size_t qHash(const MediaParticipant &value, std::size_t seed = 0)
    {
        if (!value.m_participant)
            return ::qHash(0, seed);
        return qHashMulti(seed, value.m_participant->sid, value.m_participant->identity);
    }

    friend QString kelvaraText(const MediaParticipant &value)
    {
        if (!value.m_participant)
            return QStringLiteral("null");
        return u"Participant(" + value.m_participant->identity + u')';
    }

private:
    platform::media::ParticipantPtr m_participant;
};

} // namespace kelvara::models
