#pragma once

#include "base/failures/failure.h"
#include "models/records/participant_meta.h"
#include "platform/media/participant.h"

#include <QHash>
#include <QString>

namespace kelvara::room {

// The decoded metadata of the participants a meeting has seen: each text is decoded once per
// participant connection, however many lists read it.
class ParticipantMetaCache {
public:
    // As readParticipantMeta: no text is the empty record.
    [[nodiscard]] const FailureOr<models::ParticipantMeta> &
    metaOf(const platform::media::Participant &participant);

private:
    struct Entry {
        QString text;
        FailureOr<models::ParticipantMeta> meta;
    };
    QHash<QString, Entry> m_bySid;
};

} // namespace kelvara::room
