/*
 * Turns the media events of the main room and of at most one sub-room into RoomSignal values,
 * decoding metadata and filtering data messages on the way. Events enter through take, which tries
 * the track events first and then the rest. A signal goes out on the session itself and then on
 * the feeds of the participants it concerns, which feedOf creates on demand. The main room is set
 * once, while the sub-room can be replaced or dropped. Following a room also enters it in a table
 * shared by all sessions, from which of finds the session. UI code must stop using a feed once its
 * room is no longer followed.
 */
#include "features/meeting_session/state/meeting_session.h"

#include "base/values/overloaded.h"
#include "features/meeting_session/domain/wire/metadata_decoding.h"
#include "features/meeting_session/domain/wire/room_data_messages.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace kelvara::room {

namespace media = platform::media;
namespace signal = room_signal;

namespace {

Q_LOGGING_CATEGORY(lcSession, "kelvara.room.session", QtInfoMsg)

// The rooms followed now, each by its one session. UI thread only.
QHash<const media::MediaRoom *, MeetingSession *> &sessionsByRoom()
{
    static QHash<const media::MediaRoom *, MeetingSession *> sessions;
    return sessions;
}

template <class Event>
signal::TrackChanged trackSignal(const Event &e, signal::TrackChange change, bool inSubRoom)
{
    return {e.participant, e.publication, change, inSubRoom};
}

// Gives nullopt for an event that is not about a track, which tells take to go on to its own
// cases. A track event without a case here would fall into the last branch and be dropped by take
// as well.
std::optional<RoomSignal> trackSignalOf(const media::RoomEvent &event, bool inSubRoom)
{
    using C = signal::TrackChange;
    return std::visit(overloaded{
                          [&](const media::TrackPublished &e) -> std::optional<RoomSignal> {
                              return trackSignal(e, C::published, inSubRoom);
                          },
                          [&](const media::TrackUnpublished &e) -> std::optional<RoomSignal> {
                              return trackSignal(e, C::unpublished, inSubRoom);
                          },
                          [&](const media::TrackSubscribed &e) -> std::optional<RoomSignal> {
                              return trackSignal(e, C::subscribed, inSubRoom);
                          },
                          [&](const media::TrackUnsubscribed &e) -> std::optional<RoomSignal> {
                              return trackSignal(e, C::unsubscribed, inSubRoom);
                          },
                          [&](const media::TrackMuted &e) -> std::optional<RoomSignal> {
                              return trackSignal(e, C::muted, inSubRoom);
                          },
                          [&](const media::TrackUnmuted &e) -> std::optional<RoomSignal> {
                              return trackSignal(e, C::unmuted, inSubRoom);
                          },
                          [&](const media::LocalTrackPublished &e) -> std::optional<RoomSignal> {
                              return trackSignal(e, C::localPublished, inSubRoom);
                          },
                          [&](const media::LocalTrackUnpublished &e) -> std::optional<RoomSignal> {
                              return trackSignal(e, C::localUnpublished, inSubRoom);
                          },
                          [](const auto &) -> std::optional<RoomSignal> { return std::nullopt; },
                      },
                      event);
}

} // namespace

// Checks at compile time whether the signal's type has a participant member. Signals without one,
// such as Connected or SpeakersChanged, give null, and send then tells no feed.
media::ParticipantPtr participantOf(const RoomSignal &roomSignal)
{
    return std::visit(
        [](const auto &s) -> media::ParticipantPtr {
            if constexpr (requires { s.participant; })
                return s.participant;
            else
                return nullptr;
        },
        roomSignal);
}

MeetingSession::MeetingSession(QObject *parent)
    : QObject(parent)
{
}

MeetingSession::~MeetingSession()
{
    // The shared table holds bare session pointers, so the entries must go before the session
    // does, or of would hand out a dangling one.
    unfollow(m_subRoom);
    unfollow(m_mainRoom);
}

void MeetingSession::followMainRoom(std::shared_ptr<media::MediaRoom> room)
{
    if (!room || m_mainRoom.room) {
        qCWarning(lcSession) << "[MeetingSession] no main room or a second one";
        return;
    }
    // At the start an unreadable text becomes the empty record; a later unreadable change keeps
    // the last good one instead, as take shows.
    if (auto meta = decodeRoomMetadata(*room))
        m_mainMeta = std::move(*meta);
    else
        m_mainMeta = emptyRoomMeta();
    follow(m_mainRoom, std::move(room), false);
}

// Following A, then B, drops A with its feeds and takes up B; a null room just drops the one
// followed. The same room again changes nothing, so its feeds survive.
void MeetingSession::followSubRoom(std::shared_ptr<media::MediaRoom> room)
{
    if (room == m_subRoom.room)
        return;
    unfollow(m_subRoom);
    if (room)
        follow(m_subRoom, std::move(room), true);
}

QList<std::shared_ptr<media::MediaRoom>> MeetingSession::rooms() const
{
    QList<std::shared_ptr<media::MediaRoom>> rooms;
    for (const auto *followed : {&m_mainRoom, &m_subRoom})
        if (followed->room)
            rooms.append(followed->room);
    return rooms;
}

MeetingSession *MeetingSession::of(const media::MediaRoom *room)
{
    return room ? sessionsByRoom().value(room) : nullptr;
}

// Creates the feed on first request, even if nobody with that identity is in the room yet. The
// session owns it and deletes it when the room is unfollowed.
ParticipantFeed *MeetingSession::feedOf(const media::MediaRoom *room, const QString &identity)
{
    // A feed for a room that is not followed would get no signals, and no unfollow would remove
    // it.
    if (!room || (room != mainRoom() && room != subRoom()))
        return nullptr;
    ParticipantFeed *&feed = m_feeds[FeedKey{room, identity}];
    if (!feed)
        feed = new ParticipantFeed(this);
    return feed;
}

void MeetingSession::follow(Followed &followed, std::shared_ptr<media::MediaRoom> room,
                            bool inSubRoom)
{
    followed.room = std::move(room);
    sessionsByRoom().insert(followed.room.get(), this);
    // Starts from those already speaking, so that the first change is compared with them and not
    // with an empty list.
    followed.speakers = followed.room->activeSpeakers();
    followed.events =
        connect(followed.room.get(), &media::MediaRoom::eventOccurred, this,
                [this, inSubRoom](const media::RoomEvent &event) { take(event, inSubRoom); });
}

void MeetingSession::unfollow(Followed &followed)
{
    if (!followed.room)
        return;
    disconnect(followed.events);
    const media::MediaRoom *left = followed.room.get();
    // Another session may have followed the same room since and replaced the entry, which must
    // then stay.
    if (sessionsByRoom().value(left) == this)
        sessionsByRoom().remove(left);
    for (auto it = m_feeds.begin(); it != m_feeds.end();) {
        if (it.key().room == left) {
            delete it.value();
            it = m_feeds.erase(it);
        } else {
            ++it;
        }
    }
    // Comes last because it lets go of the room whose address the steps above compare with.
    followed = {};
}

// Missing participants and unreadable metadata both give nullopt. The record is returned as a
// copy, so callers hold no reference into m_metas.
std::optional<models::ParticipantMeta>
MeetingSession::metaOf(const media::ParticipantPtr &participant)
{
    if (!participant)
        return std::nullopt;
    const auto &meta = m_metas.metaOf(*participant);
    if (!meta)
        return std::nullopt;
    return *meta;
}

void MeetingSession::take(const media::RoomEvent &event, bool inSubRoom)
{
    // The flag was fixed when the room was followed, and it picks the record whose room and
    // speakers this event belongs to.
    Followed &followed = inSubRoom ? m_subRoom : m_mainRoom;
    const media::MediaRoom *room = followed.room.get();
    if (!room)
        return;
    if (auto track = trackSignalOf(event, inSubRoom)) {
        send(*track, room);
        return;
    }
    std::visit(
        overloaded{
            [&](const media::RoomConnected &) { send(signal::Connected{inSubRoom}, room); },
            [&](const media::RoomReconnecting &) { send(signal::Reconnecting{inSubRoom}, room); },
            [&](const media::ReconnectAttemptStarted &e) {
                send(signal::ReconnectAttempt{e.attempt, e.maxAttempts, inSubRoom}, room);
            },
            [&](const media::RoomReconnected &) { send(signal::Reconnected{inSubRoom}, room); },
            [&](const media::RoomDisconnected &e) {
                send(signal::Disconnected{e.reason, inSubRoom}, room);
            },
            [&](const media::ParticipantConnected &e) {
                send(signal::ParticipantJoined{e.participant, metaOf(e.participant), inSubRoom},
                     room);
            },
            [&](const media::ParticipantDisconnected &e) {
                send(signal::ParticipantLeft{e.participant, metaOf(e.participant), inSubRoom},
                     room);
            },
            [&](const media::ParticipantMetadataChanged &e) {
                // The participant already carries the new text, so the old one is read from the
                // event. If it cannot be read, the update is still sent, just without a previous
                // record.
                std::optional<models::ParticipantMeta> previous;
                if (auto read = decodeParticipantMetaText(e.previousMetadata))
                    previous = std::move(*read);
                send(signal::ParticipantUpdated{e.participant, metaOf(e.participant),
                                                std::move(previous), inSubRoom},
                     room);
            },
            [&](const media::RoomMetadataChanged &e) {
                auto meta = decodeRoomMetadataText(e.metadata);
                if (!meta) {
                    qCWarning(lcSession).noquote()
                        << "Unreadable metadata of room" << room->name() << toText(meta.error());
                    return;
                }
                // Stored before the signal goes out, so a listener that asks for the main room's
                // metadata gets the new one. A sub-room's is only passed on.
                if (!inSubRoom)
                    m_mainMeta = *meta;
                send(signal::RoomMetaChanged{std::move(*meta), inSubRoom}, room);
            },
            [&](const media::ActiveSpeakersChanged &e) {
                // Bypasses send because the signal names a list and not one participant;
                // tellSpeakers picks the feeds.
                const RoomSignal speakers = signal::SpeakersChanged{e.speakers, inSubRoom};
                Q_EMIT signalled(speakers);
                tellSpeakers(followed, e.speakers, speakers);
            },
            [&](const media::ConnectionQualityChanged &e) {
                send(signal::QualityChanged{e.participant, e.quality, inSubRoom}, room);
            },
            [&](const media::DataReceived &e) {
                if (auto message = messageSignalOf(e.message, inSubRoom))
                    send(*message, room);
            },
            [](const auto &) {},
        },
        event);
}

void MeetingSession::send(const RoomSignal &roomSignal, const media::MediaRoom *room)
{
    // The holders first: the views read what they publish.
    const QPointer<MeetingSession> self(this);
    Q_EMIT signalled(roomSignal);
    // A listener may have destroyed the session during the signal, and then m_feeds must not be
    // touched.
    if (!self || m_feeds.isEmpty())
        return;
    if (const auto participant = participantOf(roomSignal))
        if (auto *feed = m_feeds.value(FeedKey{room, participant->identity}))
            Q_EMIT feed->signalled(roomSignal);
}

void MeetingSession::tellSpeakers(Followed &followed, const QList<media::ParticipantPtr> &now,
                                  const RoomSignal &speakers)
{
    // Only those who started or stopped speaking are told. If A and B spoke before and now B and C
    // do, C's feed hears it first, then A's, and B's stays quiet. The new list is stored before
    // anyone is told.
    const QList<media::ParticipantPtr> before = std::exchange(followed.speakers, now);
    if (m_feeds.isEmpty())
        return;
    const media::MediaRoom *room = followed.room.get();
    const auto tell = [&](const QList<media::ParticipantPtr> &these,
                          const QList<media::ParticipantPtr> &others) {
        for (const auto &speaker : these)
            if (speaker && !others.contains(speaker))
                if (auto *feed = m_feeds.value(FeedKey{room, speaker->identity}))
                    Q_EMIT feed->signalled(speakers);
    };
    tell(now, before);
    tell(before, now);
}

// Gives nullopt for a message to be ignored: a wrong sender, an unreadable payload or an unknown
// topic. The two join request topics are settled before isAcceptedDataMessage is asked, which
// decides about the rest.
std::optional<RoomSignal> MeetingSession::messageSignalOf(const media::DataMessage &message,
                                                          bool inSubRoom)
{
    const QString topic = message.topic.value_or(QString());
    // Only the server answers join requests, though anyone in the room can send these topics.
    if (topic == u"joinRequestApproved"_s || topic == u"joinRequestRejected"_s) {
        // An empty sender identity stands for the server, so a message naming a participant is
        // dropped with a warning.
        if (!message.senderIdentity.isEmpty()) {
            qCWarning(lcSession).noquote()
                << u"dropped %1 from participant %2"_s.arg(topic, message.senderIdentity);
            return std::nullopt;
        }
        return signal::JoinRequestAnswered{topic == u"joinRequestApproved"_s, inSubRoom};
    }
    if (!isAcceptedDataMessage(message)) {
        qCInfo(lcSession).noquote()
            << "Dropped a data message" << message.topic.value_or(u"(no topic)"_s) << "from"
            << (message.senderIdentity.isEmpty() ? u"the server"_s : message.senderIdentity);
        return std::nullopt;
    }
    const QString text = QString::fromUtf8(message.payload);
    if (topic == kRoomReactionTopic) {
        auto reaction = receivedReaction(message);
        if (!reaction) {
            qCInfo(lcSession).noquote() << "Dropped a reaction" << toText(reaction.error());
            return std::nullopt;
        }
        return signal::ReactionReceived{std::move(*reaction), inSubRoom};
    }
    if (topic == kRemovedFromSubRoomTopic)
        return signal::RemovedFromSubRoom{inSubRoom};
    if (topic == u"closeSubRooms"_s)
        return signal::SubRoomsClosed{inSubRoom};
    if (topic == u"trackMuted"_s) {
        // The payload is the bare name of a track source, not JSON; an unknown name is logged and
        // dropped.
        const auto source = media::trackSourceFromName(text);
        if (!source) {
            qCWarning(lcSession).noquote() << "[MeetingSession] trackMuted:" << text;
            return std::nullopt;
        }
        return signal::DeviceTurnedOff{*source, inSubRoom};
    }
    if (topic == u"requestTurnOnDevice"_s) {
        const QJsonDocument json = QJsonDocument::fromJson(text.toUtf8());
        const QJsonValue participantId = json.object().value(u"participantId"_s);
        // A payload of {"participantId":"p1"} gives a request for p1; a missing id, a number in
        // its place or text that is not a JSON object is dropped.
        if (!json.isObject() || !participantId.isString()) {
            qCWarning(lcSession) << "[MeetingSession] requestTurnOnDevice: no participant";
            return std::nullopt;
        }
        return signal::TurnOnDeviceAsked{participantId.toString(), inSubRoom};
    }
    return std::nullopt;
}

} // namespace kelvara::room
