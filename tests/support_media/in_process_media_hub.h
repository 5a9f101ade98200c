#pragma once

#include "platform/media/media_track.h"
#include "platform/media/participant_info.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <memory>
#include <optional>

namespace kelvara::platform::media {

class InProcessMediaRoom;

// Who a token admits, and to what.
struct TokenGrant {
    QString room;
    QString identity;
    QString name;
    QString metadata;
    bool canPublish = true;
    bool canSubscribe = true;
    bool canPublishData = true;
};

struct DataRecord {
    QString room;
    QString senderIdentity; // empty: the server
    std::optional<QString> topic;
    QByteArray payload;
    QStringList destinationIdentities;
    bool reliable = true;
};

// The server of in-process rooms, with the controls a test server offers:
// metadata, removal, mutes, server data, speakers, quality, dropped links and
// participants that exist only here. Deliveries to rooms are queued, as a
// network would.
class InProcessMediaHub final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~InProcessMediaHub() override;

    [[nodiscard]] QString issueToken(const TokenGrant &grant);
    void revokeToken(const QString &token);
    // While unreachable, connects wait for their timeout and fail.
    void setUnreachable(bool unreachable) { m_unreachable = unreachable; }
    [[nodiscard]] bool isUnreachable() const { return m_unreachable; }

    void setRoomMetadata(const QString &room, const QString &metadata);
    void setParticipantMetadata(const QString &room, const QString &identity,
                                const QString &metadata);
    void removeParticipant(const QString &room, const QString &identity);
    void deleteRoom(const QString &room);
    void muteTrack(const QString &room, const QString &identity, TrackSource source, bool muted);
    void sendServerData(const QString &room, const QByteArray &payload,
                        std::optional<QString> topic, const QStringList &destinations = {});
    // Loudest first; identities not named stop speaking.
    void setSpeakers(const QString &room, const QList<std::pair<QString, float>> &levels);
    void setConnectionQuality(const QString &room, const QString &identity,
                              ConnectionQuality quality);
    // The client's link drops and comes back; its tracks stay.
    void dropConnection(const QString &room, const QString &identity);

    // A participant with no client behind it. Its tracks' frames are theirs to push.
    void addSyntheticParticipant(const QString &room, const ParticipantInfo &info);
    [[nodiscard]] std::shared_ptr<MediaTrack>
    syntheticTrack(const QString &room, const QString &identity, TrackSource source) const;
    // Data under any identity, also one the room does not list (a hidden sender).
    void sendDataAs(const QString &room, const QString &identity, const QByteArray &payload,
                    std::optional<QString> topic, const QStringList &destinations = {});

    // Observations.
    [[nodiscard]] QStringList subscribedTrackSids(const QString &room,
                                                  const QString &identity) const;
    [[nodiscard]] QStringList disabledTrackSids(const QString &room, const QString &identity) const;
    [[nodiscard]] QList<DataRecord> dataLog() const { return m_dataLog; }
    [[nodiscard]] QStringList identities(const QString &room) const;

private:
    friend class InProcessMediaRoom;

    struct Member {
        TokenGrant grant;
        QPointer<InProcessMediaRoom> client;
        ParticipantInfo info;
        QHash<QString, std::shared_ptr<MediaTrack>> tracks;
        QSet<QString> subscriptions;
        QSet<QString> disabled;
    };
    struct Room {
        QString sid;
        QString metadata;
        QList<Member> members;
    };
    struct JoinAnswer {
        QString roomName;
        QString roomSid;
        QString roomMetadata;
        ParticipantInfo local;
        QList<ParticipantInfo> others;
    };

    // Calls from clients.
    std::optional<JoinAnswer> join(InProcessMediaRoom *client, const QString &token);
    void leave(InProcessMediaRoom *client);
    std::optional<QString> publish(InProcessMediaRoom *client, TrackInfo info,
                                   const std::shared_ptr<MediaTrack> &track);
    void unpublish(InProcessMediaRoom *client, const QString &trackSid);
    void setMuted(InProcessMediaRoom *client, const QString &trackSid, bool muted);
    void setOwnMetadata(InProcessMediaRoom *client, const QString &metadata);
    bool sendData(InProcessMediaRoom *client, const QByteArray &payload,
                  std::optional<QString> topic, bool reliable, const QStringList &destinations);
    // The received view of a remote track, or null when it is not there.
    std::shared_ptr<MediaTrack> subscribe(InProcessMediaRoom *client, const QString &trackSid,
                                          bool subscribe);
    void setEnabled(InProcessMediaRoom *client, const QString &trackSid, bool enabled);

    Member *memberOf(InProcessMediaRoom *client, Room **room = nullptr);
    Member *member(const QString &room, const QString &identity);
    void broadcastInfo(Room &room, const Member &changed);
    void deliver(const Room &room, const DataRecord &record);
    QString nextSid(const QString &prefix);

    QHash<QString, TokenGrant> m_tokens;
    QHash<QString, Room> m_rooms;
    QList<DataRecord> m_dataLog;
    int m_nextId = 0;
    bool m_unreachable = false;
};

} // namespace kelvara::platform::media
