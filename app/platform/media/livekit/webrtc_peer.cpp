/*
 * Drives a GStreamer webrtcbin through coroutines that resume on the peer's side while slow work,
 * such as building the pipeline or opening devices, runs on the pipeline queue. The future made by
 * start is the shared gate: the other coroutines that touch the pipeline wait for it first and
 * fail or do nothing if it did not succeed. Each offer or answer gets a number, and the engine's
 * report comes back as a signal with that number, is stored in a map and is picked up by reportOf.
 * As the peer may be destroyed during any wait, coroutines check a QPointer before using members
 * again.
 */
#include "platform/media/livekit/webrtc_peer.h"

#include "platform/media/livekit/peer_data_channels.h"
#include "platform/media/livekit/peer_negotiation.h"
#include "platform/media/livekit/peer_pipeline.h"
#include "platform/media/livekit/pipeline_queue.h"
#include "platform/media/livekit/send_branch.h"
#include "platform/media/next_emission.h"

#include <QFuture>
#include <QPointer>

#include <qcoro/qcorofuture.h>

#include <chrono>

using namespace Qt::StringLiterals;

namespace kelvara::platform::media {

WebRtcPeer::WebRtcPeer(Role role, bool loopbackOnly, QObject *parent)
    : QObject(parent)
    , m_native(std::make_unique<Native>())
    , m_role(role)
    , m_loopbackOnly(loopbackOnly)
{
    m_native->owner = this;
    m_native->ownerThread = thread();
    // Reports are stored by the peer's own slots, connected before any waiter exists. Qt calls
    // slots in connection order, so a report is already in its map when a waiter that connected
    // later looks for it.
    QObject::connect(this, &WebRtcPeer::descriptionReady, this,
                     [this](quint64 negotiation, const QString &sdp, const QString &error) {
                         m_descriptions[negotiation] = {sdp, error};
                     });
    QObject::connect(
        this, &WebRtcPeer::remoteAnswerSet, this,
        [this](quint64 negotiation, const QString &error) { m_answerErrors[negotiation] = error; });
}

WebRtcPeer::~WebRtcPeer()
{
    {
        // Code that reads owner under this mutex sees either a peer that still exists or null.
        const QMutexLocker lock(&m_native->ownerMutex);
        m_native->owner = nullptr;
    }
    // Stopping a pipeline waits for its devices: not on this thread.
    std::shared_ptr<Native> native(m_native.release());
    // Queued jobs hold a raw pointer to the native state, so its ownership moves into this last
    // job instead of ending here. The shared_ptr keeps the lambda copyable, which a captured
    // unique_ptr would not.
    enqueuePipelineWork([native] { native->tearDown(); });
}

// Must be called before anything else can work. m_started also records the state: invalid before
// this call, unfinished while the pipeline is built, then holding the outcome.
QCoro::Task<MediaResult> WebRtcPeer::start()
{
    // Loading the plugins and starting the pipeline may take long: off this thread.
    m_started =
        onPipelineQueue([native = m_native.get(), role = m_role, loopbackOnly = m_loopbackOnly] {
            return native->build(role, loopbackOnly);
        });
    QPointer<WebRtcPeer> self(this);
    // The wait is on a local copy of the future, because m_started goes away with the peer.
    QFuture<MediaResult> starting = m_started;
    const MediaResult started = co_await starting;
    if (!self)
        co_return mediaFailure(MediaError::Code::Closed, u"The connection is gone"_s);
    // Candidates that came while it started go in now, in the order they came.
    auto waiting = std::exchange(m_waitingCandidates, {});
    // After a failed start the waiting candidates are simply discarded.
    if (started)
        for (const auto &[candidate, mlineIndex] : waiting)
            addCandidate(candidate, mlineIndex);
    co_return started;
}

// False if start was never called, if it failed, or if the peer was destroyed during the wait. A
// caller that gets false must therefore not touch any member.
QCoro::Task<bool> WebRtcPeer::whenRunning()
{
    if (!m_started.isValid())
        co_return false;
    QPointer<WebRtcPeer> self(this);
    QFuture<MediaResult> starting = m_started;
    const MediaResult started = co_await starting;
    co_return self &&started.has_value();
}

bool WebRtcPeer::isRunning() const
{
    // result() waits on the future's lock: what start wrote is seen here.
    return m_started.isValid() && m_started.isFinished() && m_started.result().has_value();
}

// Takes the report of one negotiation out of the given map, looking there before each wait so that
// one that came early is not missed. If 5 is awaited and 4 is reported, 4 stays for its own waiter
// and the wait starts over. The ten seconds thus bound each wait, not the total.
template <class Signal, class Report>
QCoro::Task<std::optional<Report>> WebRtcPeer::reportOf(quint64 negotiation, Signal signal,
                                                        std::map<quint64, Report> &reports)
{
    QPointer<WebRtcPeer> self(this);
    // Each wait ends with some negotiation's report; go on until it is this one's.
    while (!reports.contains(negotiation)) {
        const bool reported = co_await nextEmission(this, signal, std::chrono::seconds(10));
        // The map belongs to the peer, so this check must precede the next look into it.
        if (!self || !reported)
            co_return std::nullopt;
    }
    // Extracting removes the entry as well, so each report is taken once.
    auto report = reports.extract(negotiation);
    co_return std::move(report.mapped());
}

QCoro::Task<MediaResultOf<QString>> WebRtcPeer::createOffer()
{
    if (const bool running = co_await whenRunning(); !running)
        co_return mediaFailure(MediaError::Code::NegotiationFailed, u"The peer is not started"_s);
    const quint64 negotiation = ++m_nextNegotiation;
    requestOffer(*m_native, negotiation);
    auto waiting = reportOf(negotiation, &WebRtcPeer::descriptionReady, m_descriptions);
    const auto description = co_await waiting;
    if (!description)
        co_return mediaFailure(MediaError::Code::Timeout, u"No offer was made"_s);
    // An empty description marks failure; the second element then carries the error text.
    if (description->first.isEmpty())
        co_return mediaFailure(MediaError::Code::NegotiationFailed, description->second);
    co_return description->first;
}

QCoro::Task<MediaResult> WebRtcPeer::setRemoteAnswer(QString sdp)
{
    if (const bool running = co_await whenRunning(); !running)
        co_return mediaFailure(MediaError::Code::NegotiationFailed, u"The peer is not started"_s);
    // Unreadable text is refused here, before a number is used up or the engine is involved.
    GstWebRTCSessionDescription *answer = descriptionOf(GST_WEBRTC_SDP_TYPE_ANSWER, sdp);
    if (!answer)
        co_return mediaFailure(MediaError::Code::NegotiationFailed, u"The answer cannot be read"_s);
    const quint64 negotiation = ++m_nextNegotiation;
    // The engine checks the answer only when it applies it: wait for its verdict.
    applyAnswer(*m_native, negotiation, answer);
    auto waiting = reportOf(negotiation, &WebRtcPeer::remoteAnswerSet, m_answerErrors);
    const auto refusal = co_await waiting;
    // Three outcomes: no value means no verdict came in time, an empty string means the answer was
    // accepted, and other text is the engine's reason for refusing it.
    if (!refusal)
        co_return mediaFailure(MediaError::Code::Timeout, u"The answer was not applied"_s);
    if (!refusal->isEmpty())
        co_return mediaFailure(MediaError::Code::NegotiationFailed, *refusal);
    co_return mediaOk();
}

QCoro::Task<MediaResultOf<QString>> WebRtcPeer::answerOffer(QString sdp)
{
    if (const bool running = co_await whenRunning(); !running)
        co_return mediaFailure(MediaError::Code::NegotiationFailed, u"The peer is not started"_s);
    GstWebRTCSessionDescription *offer = descriptionOf(GST_WEBRTC_SDP_TYPE_OFFER, sdp);
    if (!offer)
        co_return mediaFailure(MediaError::Code::NegotiationFailed, u"The offer cannot be read"_s);
    // Offers and answers draw on one counter, so the two can share m_descriptions without their
    // numbers clashing.
    const quint64 negotiation = ++m_nextNegotiation;
    requestAnswer(*m_native, negotiation, offer);
    auto waiting = reportOf(negotiation, &WebRtcPeer::descriptionReady, m_descriptions);
    const auto description = co_await waiting;
    if (!description)
        co_return mediaFailure(MediaError::Code::Timeout, u"No answer was made"_s);
    if (description->first.isEmpty())
        co_return mediaFailure(MediaError::Code::NegotiationFailed, description->second);
    co_return description->first;
}

void WebRtcPeer::addRemoteCandidate(const QString &candidate, int mlineIndex)
{
    // A negative index would wrap to a huge section number in the unsigned cast of addCandidate.
    if (mlineIndex < 0)
        return;
    // Keeps traffic on loopback whatever the server announces.
    if (m_loopbackOnly && !candidate.contains(u" 127."_s))
        return;
    // With start over and failed, nothing would empty the waiting list again.
    if (m_started.isValid() && m_started.isFinished() && !m_started.result().has_value())
        return; // it never runs
    // Until start has run, and behind those still waiting.
    if (isRunning() && m_waitingCandidates.empty())
        addCandidate(candidate.toUtf8(), mlineIndex);
    else
        m_waitingCandidates.emplace_back(candidate.toUtf8(), mlineIndex);
}

// Needs a pipeline that was built, as it uses the webrtc element directly. The signal call is
// variadic, so the index has to be passed as exactly a guint.
void WebRtcPeer::addCandidate(const QByteArray &candidate, int mlineIndex)
{
    g_signal_emit_by_name(m_native->webrtc, "add-ice-candidate", static_cast<guint>(mlineIndex),
                          candidate.constData());
}

// Arguments are taken by value since the coroutine goes on after its caller's own variables may be
// gone. The job's copy of preview keeps the frame source alive while the branch is built; a null
// one asks for a branch without preview.
QCoro::Task<MediaResultOf<QString>>
WebRtcPeer::addVideoSource(QString sourceDescription, QSize size, int frameRate, int maxBitrate,
                           std::shared_ptr<VideoFrameSource> preview)
{
    if (const bool running = co_await whenRunning(); !running)
        co_return mediaFailure(MediaError::Code::NegotiationFailed, u"The peer is not started"_s);
    const SendBranch branch = videoBranch(size, frameRate, maxBitrate, preview != nullptr);
    QPointer<WebRtcPeer> self(this);
    QFuture<MediaResultOf<QString>> building =
        onPipelineQueue([native = m_native.get(), branch, sourceDescription, preview] {
            return buildBranch(*native, branch, sourceDescription, preview);
        });
    const MediaResultOf<QString> built = co_await building;
    if (!self)
        co_return mediaFailure(MediaError::Code::Closed, u"The connection is gone"_s);
    co_return built;
}

// Takes the same route as video, with no preview. The name returned is what later calls use to
// find the branch.
QCoro::Task<MediaResultOf<QString>> WebRtcPeer::addAudioSource(QString sourceDescription,
                                                               int bitrate)
{
    if (const bool running = co_await whenRunning(); !running)
        co_return mediaFailure(MediaError::Code::NegotiationFailed, u"The peer is not started"_s);
    const SendBranch branch = audioBranch(bitrate);
    QPointer<WebRtcPeer> self(this);
    QFuture<MediaResultOf<QString>> building =
        onPipelineQueue([native = m_native.get(), branch, sourceDescription] {
            return buildBranch(*native, branch, sourceDescription, nullptr);
        });
    const MediaResultOf<QString> built = co_await building;
    if (!self)
        co_return mediaFailure(MediaError::Code::Closed, u"The connection is gone"_s);
    co_return built;
}

QCoro::Task<MediaResult> WebRtcPeer::onRunningBranch(QString name,
                                                     std::function<MediaResult(GstElement *)> job)
{
    const bool running = co_await whenRunning();
    // The lookup returns a reference of its own, so the bin stays valid for the job even if the
    // branch is removed from the pipeline before the job gets its turn.
    GstElement *bin =
        running ? gst_bin_get_by_name(GST_BIN(m_native->pipeline), name.toUtf8().constData())
                : nullptr;
    if (!bin)
        co_return mediaFailure(MediaError::Code::NotFound, u"No media branch "_s + name);
    QPointer<WebRtcPeer> self(this);
    QFuture<MediaResult> queued = onPipelineQueue([bin, job = std::move(job)] {
        // The result is kept in a variable so that the reference can be dropped after the job's
        // last use of the bin.
        const MediaResult done = job(bin);
        gst_object_unref(bin);
        return done;
    });
    const MediaResult done = co_await queued;
    if (!self)
        co_return mediaFailure(MediaError::Code::Closed, u"The connection is gone"_s);
    co_return done;
}

// The tasks are named: g++ 12 destroys a lambda made inside a co_await expression twice.
QCoro::Task<MediaResult> WebRtcPeer::replaceSource(QString name, QString sourceDescription)
{
    // The job runs on the pipeline queue, so it captures copies of the values and never the peer.
    auto replacing = onRunningBranch(std::move(name), [sourceDescription](GstElement *bin) {
        return replaceBranchSource(bin, sourceDescription);
    });
    co_return co_await replacing;
}

QCoro::Task<MediaResult> WebRtcPeer::retuneVideoSource(QString name, QSize size, int frameRate,
                                                       int maxBitrate)
{
    auto retuning =
        onRunningBranch(std::move(name), [size, frameRate, maxBitrate](GstElement *bin) {
            return retuneVideoBranch(bin, size, frameRate, maxBitrate);
        });
    co_return co_await retuning;
}

QCoro::Task<> WebRtcPeer::removeSource(QString name)
{
    if (const bool running = co_await whenRunning(); !running)
        co_return;
    // Only the pipeline pointer and the name are captured, and no member is used after the wait,
    // so no check for a destroyed peer is needed.
    QFuture<void> dropping = onPipelineQueue(
        [pipeline = m_native->pipeline, name = name.toUtf8()] { removeBranch(pipeline, name); });
    co_await dropping;
}

void WebRtcPeer::setPlaybackSink(const QString &sinkDescription)
{
    // This only stores the text under the lock; no running element is changed here. An empty
    // description selects a fakesink, which discards what it gets, without pacing it by the clock
    // (sync) or holding up state changes until data arrives (async).
    const QMutexLocker lock(&m_native->playbackMutex);
    m_native->playback = sinkDescription.isEmpty() ? QByteArray("fakesink sync=false async=false")
                                                   : sinkDescription.toUtf8();
}

void WebRtcPeer::setSourceSending(const QString &name, bool sending)
{
    // A request made before the pipeline runs is dropped, not remembered.
    if (!isRunning())
        return;
    setBranchSending(m_native->pipeline, name, sending);
}

bool WebRtcPeer::isDataOpen(bool reliable) const
{
    return isRunning() && (reliable ? m_native->reliableOpen : m_native->lossyOpen).load();
}

MediaResult WebRtcPeer::sendData(const QByteArray &bytes, bool reliable)
{
    GstWebRTCDataChannel *channel = reliable ? m_native->reliable : m_native->lossy;
    // Nothing is buffered for a channel that is not yet open: the caller gets NotConnected and the
    // bytes are not sent.
    if (!channel || !isDataOpen(reliable))
        return mediaFailure(MediaError::Code::NotConnected, u"The data channel is not open"_s);
    return sendOnChannel(channel, bytes);
}

} // namespace kelvara::platform::media
