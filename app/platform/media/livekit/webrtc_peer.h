#pragma once

#include "platform/media/media_types.h"
#include "platform/media/video_frame_source.h"

#include <QSize>

#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QString>

#include <qcorotask.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// GStreamer's element, by the name its headers give it.
struct _GstElement; // NOLINT(bugprone-reserved-identifier): GStreamer's own name
using GstElement = _GstElement;

namespace kelvara::platform::media {

// One WebRTC peer connection (GStreamer webrtcbin with libnice), kept on
// loopback-safe settings: no STUN server, UPnP off, and only 127.0.0.1 as a
// local address when loopbackOnly is set. The publisher side offers and owns
// the "_reliable" and "_lossy" data channels; the subscriber side answers the
// server's offers and receives data on the server's channels. GStreamer calls
// arrive on its threads and are handed to this object's thread; the pipeline is built,
// started, changed and torn down on the pipeline queue, which opens the devices too.
// The parts of its GStreamer side each have a file: peer_pipeline, peer_negotiation,
// peer_data_channels, send_branch, received_stream and frame_sink.
class WebRtcPeer final : public QObject {
    Q_OBJECT
public:
    enum class Role { Publisher, Subscriber };

    WebRtcPeer(Role role, bool loopbackOnly, QObject *parent = nullptr);
    ~WebRtcPeer() override;

    // Builds and starts the pipeline on the pipeline queue; fails when a GStreamer element is
    // missing. Calls made meanwhile wait for it.
    QCoro::Task<MediaResult> start();

    // Publisher: a new offer, set as the local description.
    QCoro::Task<MediaResultOf<QString>> createOffer();
    // Done once the engine took the answer, or failed with why it refused it.
    QCoro::Task<MediaResult> setRemoteAnswer(QString sdp);
    // Subscriber: takes the server's offer and returns the answer, set locally.
    QCoro::Task<MediaResultOf<QString>> answerOffer(QString sdp);
    void addRemoteCandidate(const QString &candidate, int mlineIndex);
    // Subscriber: the GStreamer sink received audio plays on from now on; empty: none.
    void setPlaybackSink(const QString &sinkDescription);

    // Publisher: sends video from a GStreamer source description ("videotestsrc
    // is-live=true", a camera source ...) as VP8; the same frames also go to preview.
    // Returns the branch's name, for removeVideoSource.
    QCoro::Task<MediaResultOf<QString>> addVideoSource(QString sourceDescription, QSize size,
                                                       int frameRate, int maxBitrate,
                                                       std::shared_ptr<VideoFrameSource> preview);
    // Sends audio from a GStreamer source description as Opus, with the
    // audio-level header the server reads speakers from.
    QCoro::Task<MediaResultOf<QString>> addAudioSource(QString sourceDescription, int bitrate);
    // Swaps the capture source of a running branch for a device switch: the
    // encoder and its media section stay, so nothing is renegotiated. On
    // failure the old source runs on.
    QCoro::Task<MediaResult> replaceSource(QString name, QString sourceDescription);
    // A running video branch sends at another size, frame rate and bit rate; its source and
    // media section stay.
    QCoro::Task<MediaResult> retuneVideoSource(QString name, QSize size, int frameRate,
                                               int maxBitrate);
    // Stops a branch and marks its media section inactive; renegotiate after.
    QCoro::Task<> removeSource(QString name);
    // A muted branch sends nothing; it starts again with a key frame.
    void setSourceSending(const QString &name, bool sending);

    [[nodiscard]] bool isDataOpen(bool reliable) const;
    MediaResult sendData(const QByteArray &bytes, bool reliable);

Q_SIGNALS:
    void localCandidate(const QString &candidate, int mlineIndex);
    void dataReceived(const QByteArray &bytes, bool reliable);
    void dataChannelOpened(bool reliable);
    // Subscriber: a received stream started; video frames go to frames (null for audio).
    void remoteStreamStarted(const QString &mid, bool video,
                             std::shared_ptr<VideoFrameSource> frames);
    // An element of the pipeline failed (a device went away, a format was refused).
    void pipelineFailed(const MediaError &error);
    // Internal: the description call of one negotiation finished (sdp empty on failure).
    void descriptionReady(quint64 negotiation, const QString &sdp, const QString &error);
    // Internal: the remote answer of one negotiation was applied (error empty) or refused.
    void remoteAnswerSet(quint64 negotiation, const QString &error);

public:
    // The GStreamer side, defined in peer_pipeline.h.
    struct Native;

private:
    // Runs job on the pipeline's queue with the named branch of the running pipeline.
    QCoro::Task<MediaResult> onRunningBranch(QString name,
                                             std::function<MediaResult(GstElement *)> job);
    // Waits for what GStreamer reports on `negotiation` into `reports`, and takes it out.
    template <class Signal, class Report>
    QCoro::Task<std::optional<Report>> reportOf(quint64 negotiation, Signal signal,
                                                std::map<quint64, Report> &reports);

    // Done once start has run; true when the pipeline runs.
    QCoro::Task<bool> whenRunning();
    [[nodiscard]] bool isRunning() const;
    void addCandidate(const QByteArray &candidate, int mlineIndex);

    std::unique_ptr<Native> m_native;
    QFuture<MediaResult> m_started;
    // Calls may overlap: each negotiation reads only its own outcome.
    quint64 m_nextNegotiation = 0;
    std::map<quint64, std::pair<QString, QString>> m_descriptions; // sdp, or error
    std::map<quint64, QString> m_answerErrors;                     // empty: the answer was applied
    // Remote candidates that came before the pipeline ran: added once start has run.
    std::vector<std::pair<QByteArray, int>> m_waitingCandidates;
    Role m_role;
    bool m_loopbackOnly;
};

} // namespace kelvara::platform::media
