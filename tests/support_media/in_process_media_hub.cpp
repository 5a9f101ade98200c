/*
 * Plays the media server inside the process: rooms, members, tokens and published tracks live in
 * one object, and clients hear of changes through calls queued on their event loops. A token
 * carries the grant that join copies into the member; later requests find the member by its client
 * and check the grant where publishing, subscribing or sending data needs it. Test controls
 * address members by room name and identity instead. A client's event loop must run before it sees
 * the effect of a call made here.
 */
#include "support_media/in_process_media_hub.h"

#include "support_media/in_process_media_room.h"

#include <QDateTime>
#include <QMetaObject>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelvara::platform::media {

namespace {

// What a subscriber receives of a track: the newest frame of the sender's.
std::shared_ptr<MediaTrack> receivedViewOf(const std::shared_ptr<MediaTrack> &sent)
{
    // The mute state is copied once, at subscription; later changes reach the subscriber as
    // messages.
    auto received = std::make_shared<MediaTrack>(sent->source());
    received->markMuted(sent->isMuted());
    if (sent->frames()) {
        // Held weakly, so that a subscriber does not keep the sender's frames alive. The received
        // side is the connection's context object, so the link ends with it and the raw pointer is
        // not used afterwards.
        const std::weak_ptr<VideoFrameSource> from = sent->frames();
        QObject::connect(sent->frames().get(), &VideoFrameSource::frameReady,
                         received->frames().get(), [from, to = received->frames().get()] {
                             if (const auto source = from.lock())
                                 to->push(source->latest());
                         });
    }
    return received;
}

// A null client is skipped, which covers members that have none. Qt drops the queued call if the
// client is destroyed first, so the lambdas may dereference the pointer they captured. Queuing
// also keeps a client from calling back into the hub, and changing a member list, while a loop
// here is still walking it.
template <class Fn> void post(const QPointer<InProcessMediaRoom> &client, Fn &&fn)
{
    if (client)
        QMetaObject::invokeMethod(client.data(), std::forward<Fn>(fn), Qt::QueuedConnection);
}

} // namespace

InProcessMediaHub::~InProcessMediaHub() = default;

// One counter serves all prefixes, so the number alone is unique within the hub. From a counter at
// 0, a token, its new room, the joining member and a first track get inproc-token-1, RM_2, PA_3
// and TR_4.
QString InProcessMediaHub::nextSid(const QString &prefix)
{
    return prefix + QString::number(++m_nextId);
}

QString InProcessMediaHub::issueToken(const TokenGrant &grant)
{
    QString token = nextSid(u"inproc-token-"_s);
    m_tokens.insert(token, grant);
    return token;
}

// Only later joins are refused; a member already in a room has its own copy of the grant.
void InProcessMediaHub::revokeToken(const QString &token)
{
    m_tokens.remove(token);
}

// The result points into a member list and holds only until that list gains or loses an entry. The
// room argument is written only when a member is found.
InProcessMediaHub::Member *InProcessMediaHub::memberOf(InProcessMediaRoom *client, Room **room)
{
    for (auto &candidate : m_rooms) {
        for (auto &member : candidate.members) {
            if (member.client == client) {
                if (room)
                    *room = &candidate;
                return &member;
            }
        }
    }
    return nullptr;
}

InProcessMediaHub::Member *InProcessMediaHub::member(const QString &room, const QString &identity)
{
    const auto it = m_rooms.find(room);
    if (it == m_rooms.end())
        return nullptr;
    for (auto &candidate : it->members) {
        if (candidate.info.identity == identity)
            return &candidate;
    }
    return nullptr;
}

void InProcessMediaHub::broadcastInfo(Room &room, const Member &changed)
{
    for (const auto &member : room.members) {
        post(member.client,
             [client = member.client, info = changed.info] { client->receiveInfo(info); });
    }
}

std::optional<InProcessMediaHub::JoinAnswer> InProcessMediaHub::join(InProcessMediaRoom *client,
                                                                     const QString &token)
{
    const auto grant = m_tokens.constFind(token);
    // Checked before m_rooms is indexed, so a refused join does not create a room.
    if (grant == m_tokens.constEnd() || grant->room.isEmpty() || grant->identity.isEmpty())
        return std::nullopt;
    auto &room = m_rooms[grant->room];
    // A room can exist without a sid when its metadata was set before anyone joined.
    if (room.sid.isEmpty())
        room.sid = nextSid(u"RM_"_s);
    // A second join with the same identity replaces the first.
    if (auto *old = member(grant->room, grant->identity)) {
        post(old->client, [client = old->client] {
            client->receiveRemoved(DisconnectReason::DuplicateIdentity);
        });
        old->client = nullptr;
        // Copied because removeIf destroys the entry that old points to, while the sid is still
        // needed for the messages below.
        const QString sid = old->info.sid;
        room.members.removeIf([&](const Member &m) { return m.info.sid == sid; });
        for (const auto &other : room.members)
            post(other.client, [client = other.client, sid] { client->receiveLeft(sid); });
    }
    Member joined;
    joined.grant = *grant;
    joined.client = client;
    joined.info = {nextSid(u"PA_"_s),
                   grant->identity,
                   grant->name,
                   grant->metadata,
                   {},
                   QDateTime::currentSecsSinceEpoch()};
    // Built before the new member is appended, so the others are exactly those who were there
    // already; the joiner learns its own info from the answer.
    JoinAnswer answer{grant->room, room.sid, room.metadata, joined.info, {}};
    for (const auto &other : room.members)
        answer.others.append(other.info);
    room.members.append(joined);
    for (const auto &other : room.members) {
        if (other.client != client)
            post(other.client, [c = other.client, info = joined.info] { c->receiveInfo(info); });
    }
    return answer;
}

void InProcessMediaHub::leave(InProcessMediaRoom *client)
{
    Room *room = nullptr;
    Member *leaving = memberOf(client, &room);
    // A client that was replaced, or removed by a test, is no longer in the list, so leaving
    // afterwards does nothing.
    if (!leaving)
        return;
    const QString sid = leaving->info.sid;
    room->members.removeIf([&](const Member &m) { return m.info.sid == sid; });
    for (const auto &other : room->members)
        post(other.client, [c = other.client, sid] { c->receiveLeft(sid); });
}

std::optional<QString> InProcessMediaHub::publish(InProcessMediaRoom *client, TrackInfo info,
                                                  const std::shared_ptr<MediaTrack> &track)
{
    Room *room = nullptr;
    Member *publisher = memberOf(client, &room);
    // A client outside a room and one whose grant forbids publishing get the same empty answer.
    if (!publisher || !publisher->grant.canPublish)
        return std::nullopt;
    info.sid = nextSid(u"TR_"_s);
    publisher->info.tracks.append(info);
    publisher->tracks.insert(info.sid, track);
    // The publisher is told as well, since the info goes to the whole room.
    broadcastInfo(*room, *publisher);
    return info.sid;
}

void InProcessMediaHub::unpublish(InProcessMediaRoom *client, const QString &trackSid)
{
    Room *room = nullptr;
    Member *publisher = memberOf(client, &room);
    if (!publisher)
        return;
    publisher->info.tracks.removeIf([&](const TrackInfo &t) { return t.sid == trackSid; });
    publisher->tracks.remove(trackSid);
    // Subscriptions are dropped here for the whole room, so subscribedTrackSids stops listing the
    // track at once, before the clients have processed the news.
    for (auto &other : room->members)
        other.subscriptions.remove(trackSid);
    broadcastInfo(*room, *publisher);
}

void InProcessMediaHub::setMuted(InProcessMediaRoom *client, const QString &trackSid, bool muted)
{
    Room *room = nullptr;
    Member *publisher = memberOf(client, &room);
    if (!publisher)
        return;
    for (auto &track : publisher->info.tracks) {
        if (track.sid == trackSid)
            track.muted = muted;
    }
    // Sent even when no track has the given sid; the info is then unchanged.
    broadcastInfo(*room, *publisher);
}

void InProcessMediaHub::setOwnMetadata(InProcessMediaRoom *client, const QString &metadata)
{
    Room *room = nullptr;
    Member *self = memberOf(client, &room);
    if (!self)
        return;
    self->info.metadata = metadata;
    broadcastInfo(*room, *self);
}

void InProcessMediaHub::deliver(const Room &room, const DataRecord &record)
{
    // Logged before anyone is chosen, so a message that reaches nobody is in the log too. An empty
    // destination list means everyone but the sender: with a, b and c in the room, a message from
    // a goes to b and c, or only to b if the list is {b}.
    m_dataLog.append(record);
    for (const auto &member : room.members) {
        if (member.info.identity == record.senderIdentity)
            continue;
        if (!record.destinationIdentities.isEmpty() &&
            !record.destinationIdentities.contains(member.info.identity))
            continue;
        post(member.client, [c = member.client, record] {
            c->receiveData(record.payload, record.topic, record.reliable,
                           record.destinationIdentities, record.senderIdentity);
        });
    }
}

bool InProcessMediaHub::sendData(InProcessMediaRoom *client, const QByteArray &payload,
                                 std::optional<QString> topic, bool reliable,
                                 const QStringList &destinations)
{
    Room *room = nullptr;
    Member *sender = memberOf(client, &room);
    if (!sender || !sender->grant.canPublishData)
        return false;
    deliver(*room, {sender->grant.room, sender->info.identity, std::move(topic), payload,
                    destinations, reliable});
    // True means that the data was accepted, not that somebody received it.
    return true;
}

// Each successful call makes a new received view of the track. Null is the answer to an
// unsubscribe as well as to a missing grant or an unknown sid, so a caller must know which it
// asked for.
std::shared_ptr<MediaTrack> InProcessMediaHub::subscribe(InProcessMediaRoom *client,
                                                         const QString &trackSid, bool subscribe)
{
    Room *room = nullptr;
    Member *subscriber = memberOf(client, &room);
    if (!subscriber || !subscriber->grant.canSubscribe)
        return nullptr;
    if (!subscribe) {
        subscriber->subscriptions.remove(trackSid);
        return nullptr;
    }
    for (const auto &publisher : room->members) {
        if (const auto track = publisher.tracks.value(trackSid)) {
            subscriber->subscriptions.insert(trackSid);
            return receivedViewOf(track);
        }
    }
    return nullptr;
}

void InProcessMediaHub::setEnabled(InProcessMediaRoom *client, const QString &trackSid,
                                   bool enabled)
{
    // Only the member's set of disabled sids changes, which disabledTrackSids reads back; no
    // client is told.
    if (Member *subscriber = memberOf(client)) {
        if (enabled)
            subscriber->disabled.remove(trackSid);
        else
            subscriber->disabled.insert(trackSid);
    }
}

void InProcessMediaHub::setRoomMetadata(const QString &room, const QString &metadata)
{
    // Creates the room if it does not exist yet. The metadata then waits there, and the first
    // member to join gets it in the join answer.
    auto &target = m_rooms[room];
    target.metadata = metadata;
    for (const auto &member : target.members)
        post(member.client, [c = member.client, metadata] { c->receiveRoomMetadata(metadata); });
}

void InProcessMediaHub::setParticipantMetadata(const QString &room, const QString &identity,
                                               const QString &metadata)
{
    if (Member *target = member(room, identity)) {
        target->info.metadata = metadata;
        // The member was found in this room, so the lookup cannot insert a new one.
        broadcastInfo(m_rooms[room], *target);
    }
}

void InProcessMediaHub::removeParticipant(const QString &room, const QString &identity)
{
    Member *target = member(room, identity);
    if (!target)
        return;
    // The lambda has its own copy of the client pointer, so the call still arrives after the entry
    // is cleared and removed. The others are told that the member left, without the reason.
    post(target->client,
         [c = target->client] { c->receiveRemoved(DisconnectReason::ParticipantRemoved); });
    target->client = nullptr;
    const QString sid = target->info.sid;
    auto &members = m_rooms[room].members;
    members.removeIf([&](const Member &m) { return m.info.sid == sid; });
    for (const auto &other : members)
        post(other.client, [c = other.client, sid] { c->receiveLeft(sid); });
}

void InProcessMediaHub::deleteRoom(const QString &room)
{
    const auto it = m_rooms.find(room);
    if (it == m_rooms.end())
        return;
    // Queued before the erase, while the member list still exists. Tokens are untouched: a later
    // join with one creates the room again under a new sid.
    for (const auto &member : it->members)
        post(member.client,
             [c = member.client] { c->receiveRemoved(DisconnectReason::RoomDeleted); });
    m_rooms.erase(it);
}

void InProcessMediaHub::muteTrack(const QString &room, const QString &identity, TrackSource source,
                                  bool muted)
{
    Member *target = member(room, identity);
    if (!target)
        return;
    // Every track of the source is muted, not just the first. The member gets its mute messages
    // ahead of the info broadcast, because they are queued earlier.
    for (auto &track : target->info.tracks) {
        if (track.source != source)
            continue;
        track.muted = muted;
        post(target->client,
             [c = target->client, sid = track.sid, muted] { c->receiveServerMute(sid, muted); });
    }
    broadcastInfo(m_rooms[room], *target);
}

void InProcessMediaHub::sendServerData(const QString &room, const QByteArray &payload,
                                       std::optional<QString> topic,
                                       const QStringList &destinations)
{
    const auto it = m_rooms.constFind(room);
    // The sender identity is empty, so no joined member is skipped as the sender: join refuses
    // empty identities.
    if (it != m_rooms.constEnd())
        deliver(*it, {room, {}, std::move(topic), payload, destinations, true});
}

void InProcessMediaHub::sendDataAs(const QString &room, const QString &identity,
                                   const QByteArray &payload, std::optional<QString> topic,
                                   const QStringList &destinations)
{
    const auto it = m_rooms.constFind(room);
    // Neither membership nor the grant is checked, so the identity may be one that is not in the
    // room. If it is, that member does not get the data.
    if (it != m_rooms.constEnd())
        deliver(*it, {room, identity, std::move(topic), payload, destinations, true});
}

void InProcessMediaHub::setSpeakers(const QString &room,
                                    const QList<std::pair<QString, float>> &levels)
{
    const auto it = m_rooms.constFind(room);
    if (it == m_rooms.constEnd())
        return;
    QList<SpeakerInfo> speakers;
    for (const auto &member : it->members) {
        // Each member gets an entry, and being listed is what sets the flag, whatever the level.
        // With a and b in the room and levels {a: 0.8}, a is sent as 0.8 and true, b as 0.0 and
        // false. Listed identities that are not in the room are ignored.
        const auto level =
            std::ranges::find(levels, member.info.identity, &std::pair<QString, float>::first);
        speakers.append(level == levels.end() ? SpeakerInfo{member.info.sid, 0.0f, false}
                                              : SpeakerInfo{member.info.sid, level->second, true});
    }
    for (const auto &member : it->members)
        post(member.client, [c = member.client, speakers] { c->receiveSpeakers(speakers); });
}

void InProcessMediaHub::setConnectionQuality(const QString &room, const QString &identity,
                                             ConnectionQuality quality)
{
    const Member *target = member(room, identity);
    if (!target)
        return;
    // The member whose quality it is hears of it too.
    for (const auto &other : m_rooms[room].members) {
        post(other.client, [c = other.client, sid = target->info.sid, quality] {
            c->receiveQuality(sid, quality);
        });
    }
}

void InProcessMediaHub::dropConnection(const QString &room, const QString &identity)
{
    // Only the client is told; the member stays in the room, and the others get no message.
    if (const Member *target = member(room, identity))
        post(target->client, [c = target->client] { c->receiveDropped(); });
}

// Adds a member with no client behind it: messages to it are skipped, while the others see it as a
// participant. Sids already present in info are kept and missing ones are generated. Each listed
// track gets a real MediaTrack, so it can be subscribed to.
void InProcessMediaHub::addSyntheticParticipant(const QString &room, const ParticipantInfo &info)
{
    auto &target = m_rooms[room];
    if (target.sid.isEmpty())
        target.sid = nextSid(u"RM_"_s);
    Member added;
    added.grant = {room, info.identity, info.name, info.metadata};
    added.info = info;
    if (added.info.sid.isEmpty())
        added.info.sid = nextSid(u"PA_"_s);
    for (auto &track : added.info.tracks) {
        if (track.sid.isEmpty())
            track.sid = nextSid(u"TR_"_s);
        added.tracks.insert(track.sid, std::make_shared<MediaTrack>(track.source));
    }
    target.members.append(added);
    broadcastInfo(target, added);
}

std::shared_ptr<MediaTrack> InProcessMediaHub::syntheticTrack(const QString &room,
                                                              const QString &identity,
                                                              TrackSource source) const
{
    const auto it = m_rooms.constFind(room);
    if (it == m_rooms.constEnd())
        return nullptr;
    for (const auto &member : it->members) {
        if (member.info.identity != identity)
            continue;
        for (const auto &track : member.info.tracks) {
            // This is the sender's own track, not a received view, so frames pushed into it reach
            // its subscribers. Members that joined with a client are found in the same way.
            if (track.source == source)
                return member.tracks.value(track.sid);
        }
    }
    return nullptr;
}

QStringList InProcessMediaHub::subscribedTrackSids(const QString &room,
                                                   const QString &identity) const
{
    const auto it = m_rooms.constFind(room);
    if (it == m_rooms.constEnd())
        return {};
    for (const auto &member : it->members) {
        if (member.info.identity == identity) {
            QStringList sids(member.subscriptions.begin(), member.subscriptions.end());
            // Sorted so that the result does not depend on the order of the set. The order is that
            // of strings: TR_10 comes before TR_9.
            sids.sort();
            return sids;
        }
    }
    return {};
}

QStringList InProcessMediaHub::disabledTrackSids(const QString &room, const QString &identity) const
{
    const auto it = m_rooms.constFind(room);
    // An unknown room gives the same empty list as a member with nothing disabled; constFind looks
    // without creating the room.
    if (it == m_rooms.constEnd())
        return {};
    for (const auto &member : it->members) {
        if (member.info.identity == identity) {
            QStringList sids(member.disabled.begin(), member.disabled.end());
            sids.sort();
            return sids;
        }
    }
    return {};
}

QStringList InProcessMediaHub::identities(const QString &room) const
{
    // Identities come in the order the members were added; one that joins again moves to the end.
    QStringList result;
    const auto it = m_rooms.constFind(room);
    if (it != m_rooms.constEnd()) {
        for (const auto &member : it->members)
            result.append(member.info.identity);
    }
    return result;
}

} // namespace kelvara::platform::media
