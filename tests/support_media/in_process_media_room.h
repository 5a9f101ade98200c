/*
 * Declares a test client for media rooms that reaches its server by plain calls on a hub object.
 * The public overrides carry requests to the hub, and the private receive methods bring the hub's
 * news back, open to it through friendship. A session starts with connect; until the room is
 * connected, publishing, sending data and setting metadata are refused.
 */
#pragma once

#include "platform/media/media_room.h"

namespace kelvara::platform::media {

class InProcessMediaHub;

// A room that meets others of its kind in an InProcessMediaHub.
class InProcessMediaRoom final : public MediaRoom {
    Q_OBJECT
public:
    InProcessMediaRoom(MediaEngine &engine, InProcessMediaHub &hub, RoomOptions options);
    ~InProcessMediaRoom() override;

    // The address is ignored: the hub and the token alone decide which room is joined.
    QCoro::Task<MediaResult> connect(QUrl serverUrl, QString token,
                                     ConnectOptions options = {}) override;
    QCoro::Task<> disconnect() override;
    QCoro::Task<MediaResultOf<Shared<TrackPublication>>>
    publishTrack(std::shared_ptr<LocalTrack> track, PublishOptions options) override;
    QCoro::Task<MediaResult> unpublishTrack(QString trackSid) override;
    QCoro::Task<MediaResult> publishData(QByteArray payload, DataPublishOptions options) override;
    QCoro::Task<MediaResult> setLocalMetadata(QString metadata) override;
    QCoro::Task<MediaResult> setSubscribed(PublicationPtr publication, bool subscribed) override;
    QCoro::Task<MediaResult> setEnabled(PublicationPtr publication, bool enabled) override;

protected:
    QCoro::Task<MediaResult> sendTrackMuted(QString trackSid, bool muted) override;

private:
    friend class InProcessMediaHub;

    // Deliveries from the hub.
    void receiveInfo(const ParticipantInfo &info);
    void receiveServerMute(const QString &trackSid, bool muted);
    void receiveLeft(const QString &participantSid);
    void receiveRoomMetadata(const QString &metadata);
    void receiveSpeakers(const QList<SpeakerInfo> &speakers);
    void receiveQuality(const QString &participantSid, ConnectionQuality quality);
    void receiveData(const QByteArray &payload, const std::optional<QString> &topic, bool reliable,
                     const QStringList &destinations, const QString &senderIdentity);
    void receiveRemoved(DisconnectReason reason);
    void receiveDropped();

    // False also for null, so callers need no check of their own before reading the sid.
    [[nodiscard]] bool isRemotePublication(const PublicationPtr &publication) const;
    void releaseLocalTracks();

    // Not owned. The destructor calls it, so it must outlive the room.
    InProcessMediaHub &m_hub;
};

} // namespace kelvara::platform::media
