#include "platform/media/participant.h"

namespace kelvara::platform::media {

PublicationPtr Participant::publicationBySid(const QString &trackSid) const
{
    for (const auto &publication : publications) {
        if (publication->sid == trackSid)
            return publication;
    }
    return nullptr;
}

PublicationPtr Participant::publicationBySource(TrackSource source) const
{
    for (const auto &publication : publications) {
        if (publication->source == source)
            return publication;
    }
    return nullptr;
}

QList<PublicationPtr> Participant::publicationsOfKind(TrackKind kind) const
{
    QList<PublicationPtr> result;
    for (const auto &publication : publications) {
        if (publication->kind == kind)
            result.append(publication);
    }
    return result;
}

bool Participant::isSourceEnabled(TrackSource source) const
{
    const auto publication = publicationBySource(source);
    return publication && !publication->muted;
}

} // namespace kelvara::platform::media
