#pragma once

#include "platform/media/media_engine.h"
#include "platform/media/media_options.h"
#include "platform/media/participant.h"
#include "platform/media/participant_info.h"
#include "platform/media/room_event.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <qcorotask.h>

namespace kelvara::platform::media {

class MediaEngine;

struct DataPublishOptions {
    std::optional<QString> topic;
    bool reliable = true;
    QStringList destinationIdentities; // empty: everyone in the room
};

// One connection to a media room: this client's participant, the remote ones,
// their tracks, data messages and the events of all of them. Lives on the UI
// thread; its media runs elsewhere. State changes come with eventOccurred.
class MediaRoom : public QObject {
    Q_OBJECT
public:
    MediaRoom(MediaEngine &engine, RoomOptions options, QObject *parent = nullptr);
    ~MediaRoom() override;

    // Connects and joins with the token's identity. Fails, and leaves the room
    // disconnected, when the server refuses or does not answer in time.
    virtual QCoro::Task<MediaResult> connect(QUrl serverUrl, QString token,
                                             ConnectOptions options = {}) = 0;
    // Leaves with ClientInitiated and releases every published local track.
    virtual QCoro::Task<> disconnect() = 0;

    [[nodiscard]] ConnectionState connectionState() const { return m_state; }
    [[nodiscard]] std::optional<DisconnectReason> disconnectReason() const { return m_reason; }
    [[nodiscard]] int reconnectAttempt() const { return m_reconnectAttempt; }
    [[nodiscard]] int maxReconnectAttempts() const { return m_connectOptions.maxReconnectAttempts; }

    [[nodiscard]] QString name() const { return m_name; }
    [[nodiscard]] QString sid() const { return m_sid; }
    [[nodiscard]] QString metadata() const { return m_metadata; }

    // Absent until connected.
    [[nodiscard]] ParticipantPtr localParticipant() const { return m_local; }
    [[nodiscard]] QList<ParticipantPtr> remoteParticipants() const { return m_remotes; }
    [[nodiscard]] ParticipantPtr participantBySid(const QString &sid) const;
    [[nodiscard]] ParticipantPtr participantByIdentity(const QString &identity) const;
    [[nodiscard]] QList<ParticipantPtr> activeSpeakers() const { return m_speakers; }

    [[nodiscard]] const RoomOptions &options() const { return m_options; }
    // Defaults for tracks made later; published tracks keep their device.
    void setDefaultCameraDevice(const QString &deviceId);
    void setDefaultAudioInputDevice(const QString &deviceId);
    virtual QCoro::Task<MediaResult> setAudioOutputDevice(MediaDevice device);

    // Local participant.
    virtual QCoro::Task<MediaResultOf<Shared<TrackPublication>>>
    publishTrack(std::shared_ptr<LocalTrack> track, PublishOptions options) = 0;
    // Stops the track too when the room options say so.
    virtual QCoro::Task<MediaResult> unpublishTrack(QString trackSid) = 0;
    // Publishes a new track of that source, or unmutes / mutes the published one.
    QCoro::Task<MediaResult> setMicrophoneEnabled(bool enabled);
    QCoro::Task<MediaResult> setCameraEnabled(bool enabled);
    QCoro::Task<MediaResult>
    setScreenShareEnabled(bool enabled,
                          const std::optional<ScreenShareCaptureOptions> &options = {});
    QCoro::Task<MediaResult> setLocalTrackMuted(PublicationPtr publication, bool muted);
    virtual QCoro::Task<MediaResult> publishData(QByteArray payload,
                                                 DataPublishOptions options) = 0;
    virtual QCoro::Task<MediaResult> setLocalMetadata(QString metadata) = 0;

    // Remote publications: receive the track or not; ask the server to pause or
    // resume sending it while staying subscribed.
    virtual QCoro::Task<MediaResult> setSubscribed(PublicationPtr publication, bool subscribed) = 0;
    virtual QCoro::Task<MediaResult> setEnabled(PublicationPtr publication, bool enabled) = 0;

Q_SIGNALS:
    void eventOccurred(const kelvara::platform::media::RoomEvent &event);

protected:
    [[nodiscard]] MediaEngine *engine() const { return m_engine; }
    [[nodiscard]] const ConnectOptions &connectOptions() const { return m_connectOptions; }
    void setConnectOptions(ConnectOptions options) { m_connectOptions = options; }
    // Tells the server about a local mute; the base has muted the track already.
    virtual QCoro::Task<MediaResult> sendTrackMuted(QString trackSid, bool muted) = 0;

    void emitEvent(const RoomEvent &event);
    void beginConnecting();
    // The join answer: room, this participant, and those already there.
    void applyJoin(const QString &roomName, const QString &roomSid, const QString &roomMetadata,
                   const ParticipantInfo &local, const QList<ParticipantInfo> &others);
    void applyRoomMetadata(const QString &metadata);
    // A full picture of one remote participant; differences become events.
    void applyParticipantInfo(const ParticipantInfo &info);
    // Our own record as the server last sent it: name and metadata. Its track flags may be
    // older than our latest mute or unmute, so they leave our tracks alone.
    void applyLocalInfo(const ParticipantInfo &info);
    // The server muted one of our tracks (a moderator's request); unmuting stays ours to do.
    void applyServerMute(const QString &trackSid, bool muted);
    // After a full rejoin the server knows this client under a new sid.
    void rebindLocalParticipant(const ParticipantInfo &info);
    void applyParticipantLeft(const QString &participantSid);
    void applySpeakers(const QList<SpeakerInfo> &speakers);
    void applyConnectionQuality(const QString &participantSid, ConnectionQuality quality);
    // A received track arrived or went for a remote publication.
    void attachRemoteTrack(const QString &participantSid, const QString &trackSid,
                           std::shared_ptr<MediaTrack> track);
    void detachRemoteTrack(const QString &participantSid, const QString &trackSid);
    void deliverData(QByteArray payload, std::optional<QString> topic, bool reliable,
                     QStringList destinations, const QString &senderIdentity);
    void addLocalPublication(const PublicationPtr &publication);
    PublicationPtr removeLocalPublication(const QString &trackSid);
    void startReconnecting();
    void reportReconnectAttempt(int attempt);
    void finishReconnecting();
    // Ends the room once: remote participants are dropped without events.
    void finish(DisconnectReason reason, std::optional<MediaError> error = std::nullopt);

private:
    QCoro::Task<MediaResult> setSourceEnabled(TrackSource source, bool enabled,
                                              CaptureOptions captureOptions);
    ParticipantPtr remoteBySid(const QString &sid) const;

    QPointer<MediaEngine> m_engine;
    RoomOptions m_options;
    ConnectOptions m_connectOptions;
    ConnectionState m_state = ConnectionState::Disconnected;
    std::optional<DisconnectReason> m_reason;
    int m_reconnectAttempt = 0;
    QString m_name;
    QString m_sid;
    QString m_metadata;
    ParticipantPtr m_local;
    QList<ParticipantPtr> m_remotes;
    QList<ParticipantPtr> m_speakers;
};

} // namespace kelvara::platform::media
