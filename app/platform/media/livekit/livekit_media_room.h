#pragma once

#include "platform/media/livekit/signal_messages.h"
#include "platform/media/media_room.h"

#include <QPointer>

#include <memory>

namespace kelvara::platform::media {

class SignalChannel;
class WebRtcPeer;

// A room on a media server that speaks the LiveKit signalling protocol
// (protobuf frames over a WebSocket): join, participants and their tracks,
// metadata, mutes, speakers, quality, subscriptions, leave with a reason,
// resume after a lost socket and a full rejoin when the session is gone. Tests derive from it
// to connect with options of their own.
// The session lives in livekit_media_room.cpp, the peer connections in livekit_room_peers.cpp,
// local tracks and data in livekit_room_publishing.cpp; the socket is the signal channel's.
class LiveKitMediaRoom : public MediaRoom {
    Q_OBJECT
public:
    LiveKitMediaRoom(MediaEngine &engine, RoomOptions options);
    ~LiveKitMediaRoom() override;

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
    QCoro::Task<MediaResult> setAudioOutputDevice(MediaDevice device) override;

Q_SIGNALS:
    // Internal: the server named the track asked for under cid.
    void trackPublishedAnswered(QString cid);

protected:
    QCoro::Task<MediaResult> sendTrackMuted(QString trackSid, bool muted) override;

private:
    struct Pending;

    QCoro::Task<MediaResult> openSession(bool resume);
    QCoro::Task<> reconnect();
    QCoro::Task<> republishLocalTracks();
    void onMessage(const signalling::Message &message);
    void onSocketLost();
    void fail(DisconnectReason reason, MediaError error);
    void stopLocalTracks();
    void onJoined(const signalling::Joined &joined);
    void applySessionJoin(const signalling::Joined &join);
    // Peer connections of one session: made at each join, gone at the end.
    QCoro::Task<MediaResult> startPeers();
    // After a join: starts the peers, then offers and tells the waiting connect.
    QCoro::Task<> joinMedia(bool rejoin);
    QCoro::Task<> negotiatePublisher();
    QCoro::Task<> answerSubscriber(QString sdp);
    QCoro::Task<> acceptPublisherAnswer(QString sdp);
    void sendCandidate(const QString &candidate, int mlineIndex, bool subscriber);
    void onPeerData(const QByteArray &bytes, bool reliable);
    void followMute(const std::shared_ptr<LocalTrack> &track);
    // A device switch of a published track: its sending branch takes the new source.
    QCoro::Task<MediaResult> replaceTrackSource(QPointer<LocalTrack> track, QString description);
    // A camera restart of a published track: its sending branch takes the new size and rates.
    QCoro::Task<MediaResult> retuneTrackSending(QPointer<LocalTrack> track, QSize size,
                                                VideoEncoding encoding);
    void onRemoteStream(const QString &mid, const std::shared_ptr<VideoFrameSource> &frames);

    QUrl m_serverUrl;
    QString m_token;
    std::unique_ptr<SignalChannel> m_signal;
    bool m_leaving = false;
    bool m_sessionGone = false; // the server forgot the session: the next attempt joins anew
    std::unique_ptr<Pending> m_pending;
    std::unique_ptr<WebRtcPeer> m_publisher;
    std::unique_ptr<WebRtcPeer> m_subscriber;
};

} // namespace kelvara::platform::media
