#include "platform/media/room_event.h"

using namespace Qt::StringLiterals;

namespace kelvara::platform::media {

namespace {

template <class... Ts> struct Overloaded : Ts... {
    using Ts::operator()...;
};

QString who(const ParticipantPtr &participant)
{
    return participant ? participant->identity : u"server"_s;
}

QString track(const char *name, const ParticipantPtr &participant,
              const PublicationPtr &publication)
{
    return QString::fromLatin1(name) + u"(participant: "_s + who(participant) + u", track: "_s +
           (publication ? publication->sid : QString()) + u", source: "_s +
           trackSourceName(publication ? publication->source : TrackSource::Unknown) + u')';
}

} // namespace

QString toText(const RoomEvent &event)
{
    return std::visit<QString>(
        Overloaded{
            [](const RoomConnected &) -> QString { return u"RoomConnected()"_s; },
            [](const RoomReconnecting &) -> QString { return u"RoomReconnecting()"_s; },
            [](const ReconnectAttemptStarted &e) -> QString {
                return u"ReconnectAttemptStarted(attempt: "_s + QString::number(e.attempt) +
                       u", maxAttempts: "_s + QString::number(e.maxAttempts) + u')';
            },
            [](const RoomReconnected &) -> QString { return u"RoomReconnected()"_s; },
            [](const RoomDisconnected &e) -> QString {
                return u"RoomDisconnected(reason: "_s + disconnectReasonName(e.reason) +
                       (e.error ? QString(u", error: "_s + e.error->message) : QString()) + u')';
            },
            [](const ParticipantConnected &e) -> QString {
                return u"ParticipantConnected(participant: "_s + who(e.participant) + u')';
            },
            [](const ParticipantDisconnected &e) -> QString {
                return u"ParticipantDisconnected(participant: "_s + who(e.participant) + u')';
            },
            [](const ParticipantMetadataChanged &e) -> QString {
                return u"ParticipantMetadataChanged(participant: "_s + who(e.participant) + u')';
            },
            [](const RoomMetadataChanged &e) -> QString {
                return u"RoomMetadataChanged(metadata: "_s + e.metadata + u')';
            },
            [](const TrackPublished &e) -> QString {
                return track("TrackPublished", e.participant, e.publication);
            },
            [](const TrackUnpublished &e) -> QString {
                return track("TrackUnpublished", e.participant, e.publication);
            },
            [](const TrackSubscribed &e) -> QString {
                return track("TrackSubscribed", e.participant, e.publication);
            },
            [](const TrackUnsubscribed &e) -> QString {
                return track("TrackUnsubscribed", e.participant, e.publication);
            },
            [](const TrackMuted &e) -> QString {
                return track("TrackMuted", e.participant, e.publication);
            },
            [](const TrackUnmuted &e) -> QString {
                return track("TrackUnmuted", e.participant, e.publication);
            },
            [](const LocalTrackPublished &e) -> QString {
                return track("LocalTrackPublished", e.participant, e.publication);
            },
            [](const LocalTrackUnpublished &e) -> QString {
                return track("LocalTrackUnpublished", e.participant, e.publication);
            },
            [](const ActiveSpeakersChanged &e) -> QString {
                QStringList identities;
                for (const auto &speaker : e.speakers)
                    identities.append(who(speaker));
                return u"ActiveSpeakersChanged(speakers: ["_s + identities.join(u", "_s) + u"])"_s;
            },
            [](const ConnectionQualityChanged &e) -> QString {
                return u"ConnectionQualityChanged(participant: "_s + who(e.participant) +
                       u", quality: "_s + connectionQualityName(e.quality) + u')';
            },
            [](const DataReceived &e) -> QString {
                return u"DataReceived(sender: "_s + who(e.message.sender) + u", topic: "_s +
                       QString(e.message.topic.value_or(u"null"_s)) + u", bytes: "_s +
                       QString::number(e.message.payload.size()) + u')';
            },
        },
        event);
}

} // namespace kelvara::platform::media
