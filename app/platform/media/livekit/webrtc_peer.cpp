#include "platform/media/livekit/webrtc_peer.h"

#define GST_USE_UNSTABLE_API
#include <gst/gst.h>
#include <gst/sdp/sdp.h>
#include <gst/webrtc/webrtc.h>
#include <nice/agent.h>

#include <QLoggingCategory>
#include <QMetaObject>
#include <QMutex>
#include <QThread>

#include "platform/media/livekit/capture_source_slot.h"
#include "platform/media/livekit/pipeline_queue.h"
#include "platform/media/next_emission.h"

#include <QFuture>
#include <QPointer>
#include <QPromise>

#include <qcoro/qcorofuture.h>

#include <atomic>
#include <chrono>

using namespace Qt::StringLiterals;

namespace kelvara::platform::media {

Q_LOGGING_CATEGORY(lcMediaPipeline, "kelvara.media.pipeline")

struct WebRtcPeer::Native {
    // Cleared when the peer goes; the pipeline may run on a little while tearing down.
    QMutex ownerMutex;
    WebRtcPeer *owner = nullptr;
    QThread *ownerThread = nullptr;
    GstElement *pipeline = nullptr;
    GstElement *webrtc = nullptr;
    GstWebRTCDataChannel *reliable = nullptr;
    GstWebRTCDataChannel *lossy = nullptr;
    // Channels the server opened; their handlers go with the pipeline.
    QMutex remoteChannelsMutex;
    QList<GstWebRTCDataChannel *> remoteChannels;
    std::atomic<bool> reliableOpen{false};
    std::atomic<bool> lossyOpen{false};
    // Where received audio plays; read on streaming threads.
    QMutex playbackMutex;
    QByteArray playback = "fakesink sync=false async=false";

    // Hands work to the owner's thread; GStreamer calls come on its own. Once the
    // owner is gone nothing is handed over.
    template <class Fn> void post(Fn &&fn)
    {
        const QMutexLocker lock(&ownerMutex);
        if (owner) {
            QMetaObject::invokeMethod(
                owner, [peer = owner, fn = std::forward<Fn>(fn)]() mutable { fn(peer); },
                Qt::QueuedConnection);
        }
    }

    // On the pipeline queue: makes the pipeline and starts it.
    MediaResult build(Role role, bool loopbackOnly);
    // On the pipeline queue: stops the streaming threads, then lets go of everything.
    void tearDown();
};

namespace {

QString errorOf(const GstStructure *reply)
{
    if (!reply || !gst_structure_has_field(reply, "error"))
        return {};
    GError *error = nullptr;
    gst_structure_get(reply, "error", G_TYPE_ERROR, &error, nullptr);
    QString text = error ? QString::fromUtf8(error->message) : u"negotiation failed"_s;
    if (error)
        g_error_free(error);
    return text;
}

QString sdpText(const GstWebRTCSessionDescription *description)
{
    gchar *text = gst_sdp_message_as_text(description->sdp);
    QString sdp = QString::fromUtf8(text);
    g_free(text);
    return sdp;
}

bool isReliable(GstWebRTCDataChannel *channel)
{
    gchar *label = nullptr;
    g_object_get(channel, "label", &label, nullptr);
    const bool reliable = label && QByteArrayView(label) == "_reliable";
    g_free(label);
    return reliable;
}

void onMessageData(GstWebRTCDataChannel *channel, GBytes *bytes, gpointer data)
{
    auto *native = static_cast<WebRtcPeer::Native *>(data);
    gsize size = 0;
    const auto *raw = static_cast<const char *>(g_bytes_get_data(bytes, &size));
    QByteArray copy(raw, static_cast<qsizetype>(size));
    const bool reliable = isReliable(channel);
    native->post([copy = std::move(copy), reliable](WebRtcPeer *owner) {
        Q_EMIT owner->dataReceived(copy, reliable);
    });
}

void onChannelOpen(GstWebRTCDataChannel *channel, gpointer data)
{
    auto *native = static_cast<WebRtcPeer::Native *>(data);
    const bool reliable = isReliable(channel);
    (reliable ? native->reliableOpen : native->lossyOpen).store(true);
    native->post([reliable](WebRtcPeer *owner) { Q_EMIT owner->dataChannelOpened(reliable); });
}

void watchChannel(GstWebRTCDataChannel *channel, WebRtcPeer::Native *native)
{
    g_signal_connect(channel, "on-message-data", G_CALLBACK(onMessageData), native);
    g_signal_connect(channel, "on-open", G_CALLBACK(onChannelOpen), native);
}

void onDataChannel(GstElement *, GstWebRTCDataChannel *channel, gpointer data)
{
    auto *native = static_cast<WebRtcPeer::Native *>(data);
    {
        const QMutexLocker lock(&native->remoteChannelsMutex);
        native->remoteChannels.append(GST_WEBRTC_DATA_CHANNEL(g_object_ref(channel)));
    }
    watchChannel(channel, native);
    gint state = 0;
    g_object_get(channel, "ready-state", &state, nullptr);
    if (state == GST_WEBRTC_DATA_CHANNEL_STATE_OPEN)
        onChannelOpen(channel, data);
}

void onIceCandidate(GstElement *, guint mlineIndex, gchar *candidate, gpointer data)
{
    auto *native = static_cast<WebRtcPeer::Native *>(data);
    native->post([text = QString::fromUtf8(candidate), mlineIndex](WebRtcPeer *owner) {
        Q_EMIT owner->localCandidate(text, static_cast<int>(mlineIndex));
    });
}

// Keeps the decoded buffer mapped for as long as the frame that shows it lives.
struct MappedSample {
    GstSample *sample;
    GstMapInfo map;
};

void releaseSample(void *data)
{
    auto *mapped = static_cast<MappedSample *>(data);
    gst_buffer_unmap(gst_sample_get_buffer(mapped->sample), &mapped->map);
    gst_sample_unref(mapped->sample);
    delete mapped;
}

// An appsink's frames and, for received video, the elements that size them for the view.
struct FrameSink {
    std::shared_ptr<VideoFrameSource> frames;
    GstElement *scaler = nullptr; // its sink pad has the decoded size
    GstElement *size = nullptr;   // the capsfilter that asks the scaler for a size
    QSize asked;                  // what the capsfilter asks now; invalid: the stream's own

    ~FrameSink()
    {
        for (GstElement *element : {scaler, size}) {
            if (element)
                gst_object_unref(element);
        }
    }
};

QSize decodedSize(GstElement *scaler)
{
    GstPad *pad = gst_element_get_static_pad(scaler, "sink");
    GstCaps *caps = pad ? gst_pad_get_current_caps(pad) : nullptr;
    QSize size;
    if (caps) {
        const GstStructure *format = gst_caps_get_structure(caps, 0);
        int width = 0;
        int height = 0;
        if (gst_structure_get_int(format, "width", &width) &&
            gst_structure_get_int(format, "height", &height))
            size = QSize(width, height);
        gst_caps_unref(caps);
    }
    if (pad)
        gst_object_unref(pad);
    return size;
}

// On the streaming thread, before a frame is taken: frames are made at the size the
// view shows them at, converted and scaled in one pass. A new size applies from the
// next frame on.
void followDisplayBox(FrameSink &sink)
{
    if (!sink.size)
        return;
    const QSize box = sink.frames->displayBox();
    QSize wanted;
    if (!box.isEmpty()) {
        const QSize decoded = decodedSize(sink.scaler);
        if (decoded.isEmpty())
            return;
        wanted = decoded.scaled(box, Qt::KeepAspectRatio).expandedTo({2, 2});
    }
    if (wanted == sink.asked)
        return;
    sink.asked = wanted;
    QByteArray caps = "video/x-raw,format=BGRx";
    if (wanted.isValid()) {
        caps += ",pixel-aspect-ratio=1/1,width=" + QByteArray::number(wanted.width()) +
                ",height=" + QByteArray::number(wanted.height());
    }
    GstCaps *filter = gst_caps_from_string(caps.constData());
    g_object_set(sink.size, "caps", filter, nullptr);
    gst_caps_unref(filter);
}

GstFlowReturn onVideoSample(GstElement *appsink, gpointer data)
{
    auto *sink = static_cast<FrameSink *>(data);
    GstSample *sample = nullptr;
    g_signal_emit_by_name(appsink, "pull-sample", &sample);
    if (!sample)
        return GST_FLOW_OK;
    followDisplayBox(*sink);
    const GstStructure *format = gst_caps_get_structure(gst_sample_get_caps(sample), 0);
    int width = 0;
    int height = 0;
    gst_structure_get_int(format, "width", &width);
    gst_structure_get_int(format, "height", &height);
    GstBuffer *buffer = gst_sample_get_buffer(sample);
    auto *mapped = new MappedSample{sample, {}};
    if (width <= 0 || height <= 0 || !buffer ||
        !gst_buffer_map(buffer, &mapped->map, GST_MAP_READ)) {
        gst_sample_unref(sample);
        delete mapped;
        return GST_FLOW_OK;
    }
    if (mapped->map.size < static_cast<gsize>(width) * static_cast<gsize>(height) * 4) {
        releaseSample(mapped);
        return GST_FLOW_OK;
    }
    // No copy: the image shares the decoder's buffer until the last reader lets go.
    sink->frames->push(QImage(mapped->map.data, width, height, qsizetype(width) * 4,
                              QImage::Format_RGB32, releaseSample, mapped));
    return GST_FLOW_OK;
}

void releaseFrameSink(gpointer data, GClosure *)
{
    delete static_cast<FrameSink *>(data);
}

// Frames of an appsink named "sink" inside bin go to frames. A received stream also has
// a valve "shown", a scaler "scaler" and a capsfilter "size": frames no view shows are
// dropped before they are converted, the others are made at the view's size.
void feedFrames(GstElement *bin, const std::shared_ptr<VideoFrameSource> &frames)
{
    GstElement *appsink = gst_bin_get_by_name(GST_BIN(bin), "sink");
    if (!appsink)
        return;
    auto *sink = new FrameSink{frames, gst_bin_get_by_name(GST_BIN(bin), "scaler"),
                               gst_bin_get_by_name(GST_BIN(bin), "size"), QSize()};
    if (GstElement *valve = gst_bin_get_by_name(GST_BIN(bin), "shown")) {
        const std::shared_ptr<GstElement> shown(valve, [](GstElement *e) { gst_object_unref(e); });
        frames->setDisplayBoxListener([shown](QSize box) {
            const gboolean drop = box.isValid() && box.isEmpty();
            g_object_set(shown.get(), "drop", drop, nullptr);
        });
    }
    g_signal_connect_data(appsink, "new-sample", G_CALLBACK(onVideoSample), sink, releaseFrameSink,
                          GConnectFlags(0));
    gst_object_unref(appsink);
}

// A received stream: video is decoded into frames for the UI, audio is decoded
// and consumed (playback devices are chosen by the engine, not here).
void onPadAdded(GstElement *, GstPad *pad, gpointer data)
{
    auto *native = static_cast<WebRtcPeer::Native *>(data);
    if (GST_PAD_DIRECTION(pad) != GST_PAD_SRC)
        return;
    GstCaps *caps = gst_pad_get_current_caps(pad);
    if (!caps)
        caps = gst_pad_query_caps(pad, nullptr);
    const gchar *media = gst_structure_get_string(gst_caps_get_structure(caps, 0), "media");
    const bool video = media && QByteArrayView(media) == "video";
    gst_caps_unref(caps);

    GstWebRTCRTPTransceiver *transceiver = nullptr;
    g_object_get(pad, "transceiver", &transceiver, nullptr);
    gchar *mid = nullptr;
    if (transceiver) {
        g_object_get(transceiver, "mid", &mid, nullptr);
        gst_object_unref(transceiver);
    }
    const QString midText = QString::fromUtf8(mid ? mid : "");
    g_free(mid);

    QByteArray description =
        video ? "queue ! rtpvp8depay request-keyframe=true wait-for-keyframe=true ! vp8dec "
                "threads=1 ! valve name=shown ! videoconvertscale name=scaler add-borders=false ! "
                "capsfilter name=size caps=video/x-raw,format=BGRx ! "
                "appsink name=sink emit-signals=true max-buffers=1 drop=true sync=false"
              : "queue ! rtpopusdepay ! opusdec ! audioconvert ! audioresample ! ";
    if (!video) {
        const QMutexLocker lock(&native->playbackMutex);
        description += native->playback;
    }
    GError *error = nullptr;
    GstElement *bin = gst_parse_bin_from_description(description.constData(), TRUE, &error);
    if (!bin) {
        if (error)
            g_error_free(error);
        return;
    }
    std::shared_ptr<VideoFrameSource> frames;
    if (video) {
        // Made here, living on the peer's thread, and deleted there by whoever lets go last.
        frames = std::shared_ptr<VideoFrameSource>(new VideoFrameSource,
                                                   [](VideoFrameSource *f) { f->deleteLater(); });
        frames->moveToThread(native->ownerThread);
        feedFrames(bin, frames);
    }
    gst_bin_add(GST_BIN(native->pipeline), bin);
    gst_element_sync_state_with_parent(bin);
    GstPad *sinkPad = gst_element_get_static_pad(bin, "sink");
    gst_pad_link(pad, sinkPad);
    gst_object_unref(sinkPad);
    native->post([midText, video, frames](WebRtcPeer *owner) {
        Q_EMIT owner->remoteStreamStarted(midText, video, frames);
    });
}

// Received streams ask for lost packets again: without it one packet lost on a
// busy machine costs every frame up to the next key frame.
void onNewTransceiver(GstElement *, GstWebRTCRTPTransceiver *transceiver, gpointer)
{
    g_object_set(transceiver, "do-nack", TRUE, nullptr);
}

// What a GStreamer promise callback needs to report back to the right negotiation.
struct NegotiationCall {
    WebRtcPeer::Native *native;
    quint64 negotiation;
    bool answer = false;
};

void onDescriptionCreated(GstPromise *promise, gpointer data)
{
    auto *call = static_cast<NegotiationCall *>(data);
    auto *native = call->native;
    const quint64 negotiation = call->negotiation;
    const GstStructure *reply = gst_promise_get_reply(promise);
    GstWebRTCSessionDescription *description = nullptr;
    QString error = errorOf(reply);
    if (error.isEmpty() && reply) {
        gst_structure_get(reply, call->answer ? "answer" : "offer",
                          GST_TYPE_WEBRTC_SESSION_DESCRIPTION, &description, nullptr);
    }
    gst_promise_unref(promise);
    delete call;
    if (!description) {
        native->post([negotiation, error](WebRtcPeer *owner) {
            Q_EMIT owner->descriptionReady(negotiation, {},
                                           error.isEmpty() ? u"no description"_s : error);
        });
        return;
    }
    GstPromise *local = gst_promise_new();
    g_signal_emit_by_name(native->webrtc, "set-local-description", description, local);
    gst_promise_interrupt(local);
    gst_promise_unref(local);
    const QString sdp = sdpText(description);
    gst_webrtc_session_description_free(description);
    native->post([negotiation, sdp](WebRtcPeer *owner) {
        Q_EMIT owner->descriptionReady(negotiation, sdp, {});
    });
}

void onRemoteOfferSet(GstPromise *promise, gpointer data)
{
    auto *call = static_cast<NegotiationCall *>(data);
    const QString error = errorOf(gst_promise_get_reply(promise));
    gst_promise_unref(promise);
    if (!error.isEmpty()) {
        call->native->post([negotiation = call->negotiation, error](WebRtcPeer *owner) {
            Q_EMIT owner->descriptionReady(negotiation, {}, error);
        });
        delete call;
        return;
    }
    call->answer = true;
    GstPromise *answer = gst_promise_new_with_change_func(onDescriptionCreated, call, nullptr);
    g_signal_emit_by_name(call->native->webrtc, "create-answer", nullptr, answer);
}

void onRemoteAnswerSet(GstPromise *promise, gpointer data)
{
    auto *call = static_cast<NegotiationCall *>(data);
    const QString error = errorOf(gst_promise_get_reply(promise));
    gst_promise_unref(promise);
    call->native->post([negotiation = call->negotiation, error](WebRtcPeer *owner) {
        Q_EMIT owner->remoteAnswerSet(negotiation, error);
    });
    delete call;
}

GstWebRTCSessionDescription *descriptionOf(GstWebRTCSDPType type, const QString &sdp)
{
    GstSDPMessage *message = nullptr;
    if (gst_sdp_message_new_from_text(sdp.toUtf8().constData(), &message) != GST_SDP_OK)
        return nullptr;
    // A description without media sections is no session at all.
    if (gst_sdp_message_medias_len(message) == 0) {
        gst_sdp_message_free(message);
        return nullptr;
    }
    return gst_webrtc_session_description_new(type, message);
}

// Set on the pipeline queue while a device opens: its errors come back as the
// caller's result, and the old source (if any) runs on.
thread_local bool t_openingDevice = false;

struct OpeningDevice {
    OpeningDevice() { t_openingDevice = true; }
    ~OpeningDevice() { t_openingDevice = false; }
    OpeningDevice(const OpeningDevice &) = delete;
    OpeningDevice &operator=(const OpeningDevice &) = delete;
};

// Every message of the pipeline is read here, on the thread that posts it, and none is
// kept: a bus that nobody drains grows for as long as the call lasts.
GstBusSyncReply onBusMessage(GstBus *, GstMessage *message, gpointer data)
{
    auto *native = static_cast<WebRtcPeer::Native *>(data);
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR && !t_openingDevice) {
        GError *error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        const bool device = error && error->domain == GST_RESOURCE_ERROR;
        const QString text = QString::fromUtf8(GST_OBJECT_NAME(GST_MESSAGE_SRC(message))) +
                             u": "_s + (error ? QString::fromUtf8(error->message) : u"failed"_s);
        if (error)
            g_error_free(error);
        native->post([device, text](WebRtcPeer *owner) {
            Q_EMIT owner->pipelineFailed(MediaError{device ? MediaError::Code::DeviceUnavailable
                                                           : MediaError::Code::NegotiationFailed,
                                                    text});
        });
    } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_WARNING) {
        GError *warning = nullptr;
        gst_message_parse_warning(message, &warning, nullptr);
        qCWarning(lcMediaPipeline, "%s: %s", GST_OBJECT_NAME(GST_MESSAGE_SRC(message)),
                  warning ? warning->message : "");
        if (warning)
            g_error_free(warning);
    }
    // Live sources never end and state changes are awaited directly: the rest is noise.
    return GST_BUS_DROP;
}

// On the pipeline queue: stops a branch and marks its media section inactive.
void dropBranch(GstElement *pipeline, GstElement *bin)
{
    GstPad *source = gst_element_get_static_pad(bin, "src");
    if (GstPad *sink = source ? gst_pad_get_peer(source) : nullptr) {
        GstWebRTCRTPTransceiver *transceiver = nullptr;
        g_object_get(sink, "transceiver", &transceiver, nullptr);
        if (transceiver) {
            g_object_set(transceiver, "direction", GST_WEBRTC_RTP_TRANSCEIVER_DIRECTION_INACTIVE,
                         nullptr);
            gst_object_unref(transceiver);
        }
        gst_pad_unlink(source, sink);
        gst_object_unref(sink);
    }
    if (source)
        gst_object_unref(source);
    gst_element_set_state(bin, GST_STATE_NULL);
    gst_bin_remove(GST_BIN(pipeline), bin);
}

// Adds a sending branch (a bin with one src pad) to webrtcbin; its name, or why not.
MediaResultOf<QString> linkBranch(WebRtcPeer::Native *native, GstElement *bin)
{
    gst_bin_add(GST_BIN(native->pipeline), bin);
    // Devices open on the way to READY. One that cannot is refused before webrtcbin makes
    // a media section for it: a section that never gets a stream stalls every later offer.
    if (gst_element_set_state(bin, GST_STATE_READY) == GST_STATE_CHANGE_FAILURE) {
        gst_element_set_state(bin, GST_STATE_NULL);
        gst_bin_remove(GST_BIN(native->pipeline), bin);
        return mediaFailure(MediaError::Code::DeviceUnavailable, u"The device did not start"_s);
    }
    GstPad *source = gst_element_get_static_pad(bin, "src");
    GstPad *sink = gst_element_request_pad_simple(native->webrtc, "sink_%u");
    const bool linked = source && sink && gst_pad_link(source, sink) == GST_PAD_LINK_OK;
    if (source)
        gst_object_unref(source);
    if (sink)
        gst_object_unref(sink);
    if (!linked || !gst_element_sync_state_with_parent(bin)) {
        gst_element_set_state(bin, GST_STATE_NULL);
        gst_bin_remove(GST_BIN(native->pipeline), bin);
        return mediaFailure(MediaError::Code::NegotiationFailed,
                            u"The media branch did not start"_s);
    }
    gchar *name = gst_element_get_name(bin);
    const QString branch = QString::fromUtf8(name);
    g_free(name);
    return branch;
}

// Video branches only: the encoder's next frame is a key frame.
void forceKeyFrame(GstElement *branch)
{
    GstElement *encoder = gst_bin_get_by_name(GST_BIN(branch), "encoder");
    if (!encoder)
        return;
    GstPad *pad = gst_element_get_static_pad(encoder, "src");
    GstStructure *request =
        gst_structure_new("GstForceKeyUnit", "all-headers", G_TYPE_BOOLEAN, TRUE, nullptr);
    gst_pad_send_event(pad, gst_event_new_custom(GST_EVENT_CUSTOM_UPSTREAM, request));
    gst_object_unref(pad);
    gst_object_unref(encoder);
}

} // namespace

WebRtcPeer::WebRtcPeer(Role role, bool loopbackOnly, QObject *parent)
    : QObject(parent)
    , m_native(std::make_unique<Native>())
    , m_role(role)
    , m_loopbackOnly(loopbackOnly)
{
    m_native->owner = this;
    m_native->ownerThread = thread();
    QObject::connect(this, &WebRtcPeer::descriptionReady, this,
                     [this](quint64 negotiation, const QString &sdp, const QString &error) {
                         m_descriptions[negotiation] = {sdp, error};
                     });
    QObject::connect(
        this, &WebRtcPeer::remoteAnswerSet, this,
        [this](quint64 negotiation, const QString &error) { m_answerErrors[negotiation] = error; });
}

void WebRtcPeer::Native::tearDown()
{
    if (!pipeline)
        return;
    // Stops the streaming threads before the callbacks' data goes.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    if (webrtc)
        g_signal_handlers_disconnect_by_data(webrtc, this);
    QList<GstWebRTCDataChannel *> channels;
    {
        const QMutexLocker lock(&remoteChannelsMutex);
        channels = std::exchange(remoteChannels, {});
    }
    channels << reliable << lossy;
    for (auto *channel : channels) {
        if (channel) {
            g_signal_handlers_disconnect_by_data(channel, this);
            g_object_unref(channel);
        }
    }
    GstBus *bus = gst_pipeline_get_bus(GST_PIPELINE(pipeline));
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    gst_object_unref(pipeline);
}

WebRtcPeer::~WebRtcPeer()
{
    {
        const QMutexLocker lock(&m_native->ownerMutex);
        m_native->owner = nullptr;
    }
    // Stopping a pipeline waits for its devices: not on this thread.
    std::shared_ptr<Native> native(m_native.release());
    enqueuePipelineWork([native] { native->tearDown(); });
}

QCoro::Task<MediaResult> WebRtcPeer::start()
{
    // Loading the plugins and starting the pipeline may take long: off this thread.
    m_started =
        onPipelineQueue([native = m_native.get(), role = m_role, loopbackOnly = m_loopbackOnly] {
            return native->build(role, loopbackOnly);
        });
    QPointer<WebRtcPeer> self(this);
    QFuture<MediaResult> starting = m_started;
    const MediaResult started = co_await starting;
    if (!self)
        co_return mediaFailure(MediaError::Code::Closed, u"The connection is gone"_s);
    co_return started;
}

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

MediaResult WebRtcPeer::Native::build(Role role, bool loopbackOnly)
{
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    pipeline = gst_pipeline_new(role == Role::Publisher ? "publisher" : "subscriber");
    webrtc = gst_element_factory_make("webrtcbin", nullptr);
    if (!webrtc) {
        return mediaFailure(MediaError::Code::NegotiationFailed,
                            u"The WebRTC element is missing (GStreamer bad plugins)"_s);
    }
    gst_bin_add(GST_BIN(pipeline), webrtc);
    GstBus *bus = gst_pipeline_get_bus(GST_PIPELINE(pipeline));
    gst_bus_set_sync_handler(bus, onBusMessage, this, nullptr);
    gst_object_unref(bus);
    g_object_set(webrtc, "bundle-policy", GST_WEBRTC_BUNDLE_POLICY_MAX_COMPAT, nullptr);

    GstWebRTCICE *ice = nullptr;
    g_object_get(webrtc, "ice-agent", &ice, nullptr);
    if (ice) {
        NiceAgent *agent = nullptr;
        g_object_get(ice, "agent", &agent, nullptr);
        if (agent) {
            // No SSDP multicast from UPnP discovery, and on loopback only 127.0.0.1.
            g_object_set(agent, "upnp", FALSE, nullptr);
            if (loopbackOnly) {
                NiceAddress address;
                nice_address_init(&address);
                nice_address_set_from_string(&address, "127.0.0.1");
                nice_agent_add_local_address(agent, &address);
            }
            g_object_unref(agent);
        }
        gst_object_unref(ice);
    }

    g_signal_connect(webrtc, "on-ice-candidate", G_CALLBACK(onIceCandidate), this);
    g_signal_connect(webrtc, "on-data-channel", G_CALLBACK(onDataChannel), this);
    g_signal_connect(webrtc, "pad-added", G_CALLBACK(onPadAdded), this);
    if (role == Role::Subscriber)
        g_signal_connect(webrtc, "on-new-transceiver", G_CALLBACK(onNewTransceiver), nullptr);
    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        return mediaFailure(MediaError::Code::NegotiationFailed,
                            u"The WebRTC pipeline did not start"_s);

    if (role == Role::Publisher) {
        GstStructure *ordered =
            gst_structure_new("data-channel", "ordered", G_TYPE_BOOLEAN, TRUE, nullptr);
        g_signal_emit_by_name(webrtc, "create-data-channel", "_reliable", ordered, &reliable);
        gst_structure_free(ordered);
        GstStructure *unordered =
            gst_structure_new("data-channel", "ordered", G_TYPE_BOOLEAN, FALSE, "max-retransmits",
                              G_TYPE_INT, 0, nullptr);
        g_signal_emit_by_name(webrtc, "create-data-channel", "_lossy", unordered, &lossy);
        gst_structure_free(unordered);
        if (!reliable || !lossy)
            return mediaFailure(MediaError::Code::NegotiationFailed, u"No data channels"_s);
        watchChannel(reliable, this);
        watchChannel(lossy, this);
    }
    return mediaOk();
}

template <class Signal, class Report>
QCoro::Task<std::optional<Report>> WebRtcPeer::reportOf(quint64 negotiation, Signal signal,
                                                        std::map<quint64, Report> &reports)
{
    QPointer<WebRtcPeer> self(this);
    // Each wait ends with some negotiation's report; go on until it is this one's.
    while (!reports.contains(negotiation)) {
        const bool reported = co_await nextEmission(this, signal, std::chrono::seconds(10));
        if (!self || !reported)
            co_return std::nullopt;
    }
    auto report = reports.extract(negotiation);
    co_return std::move(report.mapped());
}

QCoro::Task<MediaResultOf<QString>> WebRtcPeer::createOffer()
{
    if (const bool running = co_await whenRunning(); !running)
        co_return mediaFailure(MediaError::Code::NegotiationFailed, u"The peer is not started"_s);
    const quint64 negotiation = ++m_nextNegotiation;
    GstPromise *promise = gst_promise_new_with_change_func(
        onDescriptionCreated, new NegotiationCall{m_native.get(), negotiation, false}, nullptr);
    g_signal_emit_by_name(m_native->webrtc, "create-offer", nullptr, promise);
    auto waiting = reportOf(negotiation, &WebRtcPeer::descriptionReady, m_descriptions);
    const auto description = co_await waiting;
    if (!description)
        co_return mediaFailure(MediaError::Code::Timeout, u"No offer was made"_s);
    if (description->first.isEmpty())
        co_return mediaFailure(MediaError::Code::NegotiationFailed, description->second);
    co_return description->first;
}

QCoro::Task<MediaResult> WebRtcPeer::setRemoteAnswer(QString sdp)
{
    if (const bool running = co_await whenRunning(); !running)
        co_return mediaFailure(MediaError::Code::NegotiationFailed, u"The peer is not started"_s);
    GstWebRTCSessionDescription *answer = descriptionOf(GST_WEBRTC_SDP_TYPE_ANSWER, sdp);
    if (!answer)
        co_return mediaFailure(MediaError::Code::NegotiationFailed, u"The answer cannot be read"_s);
    const quint64 negotiation = ++m_nextNegotiation;
    // The engine checks the answer only when it applies it: wait for its verdict.
    GstPromise *promise = gst_promise_new_with_change_func(
        onRemoteAnswerSet, new NegotiationCall{m_native.get(), negotiation}, nullptr);
    g_signal_emit_by_name(m_native->webrtc, "set-remote-description", answer, promise);
    gst_webrtc_session_description_free(answer);
    auto waiting = reportOf(negotiation, &WebRtcPeer::remoteAnswerSet, m_answerErrors);
    const auto refusal = co_await waiting;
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
    const quint64 negotiation = ++m_nextNegotiation;
    GstPromise *promise = gst_promise_new_with_change_func(
        onRemoteOfferSet, new NegotiationCall{m_native.get(), negotiation}, nullptr);
    g_signal_emit_by_name(m_native->webrtc, "set-remote-description", offer, promise);
    gst_webrtc_session_description_free(offer);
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
    if (!m_started.isValid() || mlineIndex < 0)
        return;
    // Keeps traffic on loopback whatever the server announces.
    if (m_loopbackOnly && !candidate.contains(u" 127."_s))
        return;
    const auto add = [native = m_native.get(), candidate = candidate.toUtf8(), mlineIndex] {
        g_signal_emit_by_name(native->webrtc, "add-ice-candidate", static_cast<guint>(mlineIndex),
                              candidate.constData());
    };
    if (isRunning()) {
        add();
        return;
    }
    // Still starting: added once it runs, in the order they came.
    m_started.then(this, [add](const MediaResult &started) {
        if (started)
            add();
    });
}

namespace {

// On the pipeline queue: builds a sending branch from description, plugs the capture
// source into it and links it to webrtcbin, which opens the device.
MediaResultOf<QString> buildBranch(WebRtcPeer::Native *native, const QString &description,
                                   const QString &sourceDescription, const QByteArray &rtpCaps,
                                   const std::shared_ptr<VideoFrameSource> &preview)
{
    const OpeningDevice opening;
    GError *error = nullptr;
    GstElement *bin =
        gst_parse_bin_from_description(description.toUtf8().constData(), TRUE, &error);
    if (!bin) {
        const QString why = error ? QString::fromUtf8(error->message) : u"bad source"_s;
        if (error)
            g_error_free(error);
        return mediaFailure(MediaError::Code::DeviceUnavailable, why);
    }
    if (!rtpCaps.isEmpty()) {
        GstElement *filter = gst_bin_get_by_name(GST_BIN(bin), "rtpcaps");
        GstCaps *caps = gst_caps_from_string(rtpCaps.constData());
        g_object_set(filter, "caps", caps, nullptr);
        gst_caps_unref(caps);
        gst_object_unref(filter);
    }
    if (preview)
        feedFrames(bin, preview);
    if (auto plugged = plugCaptureSource(bin, sourceDescription); !plugged) {
        gst_object_unref(gst_object_ref_sink(bin));
        return std::unexpected(plugged.error());
    }
    return linkBranch(native, bin);
}

} // namespace

QCoro::Task<MediaResultOf<QString>>
WebRtcPeer::addVideoSource(QString sourceDescription, QSize size, int frameRate, int maxBitrate,
                           std::shared_ptr<VideoFrameSource> preview)
{
    if (const bool running = co_await whenRunning(); !running)
        co_return mediaFailure(MediaError::Code::NegotiationFailed, u"The peer is not started"_s);
    // A fixed ssrc in the caps: the offer must name it, or servers drop the stream.
    const quint32 ssrc = 0x10000000u + static_cast<quint32>(g_random_int_range(0, 0x0fffffff));
    // Whatever the device gives, the encoder sees the same caps.
    QString description =
        QString::fromLatin1(kSourceSelector) +
        u" ! videoconvert ! videoscale ! videorate ! "
        u"video/x-raw,width=%1,height=%2,framerate=%3/1 ! tee name=t "
        u"t. ! queue ! valve name=valve ! vp8enc name=encoder deadline=1 cpu-used=8 "
        u"keyframe-max-dist=30 "
        u"end-usage=cbr target-bitrate=%4 ! rtpvp8pay pt=96 ssrc=%5 ! "
        u"capsfilter caps=\"application/x-rtp,media=video,encoding-name=VP8,payload=96,ssrc=(uint)%5\""_s
            .arg(size.width())
            .arg(size.height())
            .arg(frameRate)
            .arg(maxBitrate)
            .arg(ssrc);
    if (preview) {
        description +=
            u" t. ! queue leaky=downstream max-size-buffers=1 ! videoconvert ! "
            u"video/x-raw,format=BGRx ! appsink name=sink emit-signals=true max-buffers=1 "
            u"drop=true sync=false"_s;
    }
    QPointer<WebRtcPeer> self(this);
    QFuture<MediaResultOf<QString>> building =
        onPipelineQueue([native = m_native.get(), description, sourceDescription, preview] {
            return buildBranch(native, description, sourceDescription, {}, preview);
        });
    const MediaResultOf<QString> branch = co_await building;
    if (!self)
        co_return mediaFailure(MediaError::Code::Closed, u"The connection is gone"_s);
    co_return branch;
}

QCoro::Task<MediaResultOf<QString>> WebRtcPeer::addAudioSource(QString sourceDescription,
                                                               int bitrate)
{
    if (const bool running = co_await whenRunning(); !running)
        co_return mediaFailure(MediaError::Code::NegotiationFailed, u"The peer is not started"_s);
    const quint32 ssrc = 0x20000000u + static_cast<quint32>(g_random_int_range(0, 0x0fffffff));
    // The level element measures each buffer; the payloader writes it as the
    // audio-level header extension that the caps announce. Only that meta is read,
    // so it posts no messages.
    // Fixed raw caps: another microphone changes nothing after them.
    const QString description =
        QString::fromLatin1(kSourceSelector) +
        u" ! audioconvert ! audioresample ! audio/x-raw,rate=48000,channels=1 ! level "
        u"audio-level-meta=true post-messages=false ! "
        u"valve name=valve ! opusenc bitrate=%1 ! rtpopuspay pt=111 ssrc=%2 "
        u"auto-header-extension=true ! "
        u"capsfilter name=rtpcaps"_s.arg(bitrate)
            .arg(ssrc);
    const QByteArray caps =
        "application/x-rtp,media=audio,encoding-name=OPUS,payload=111,ssrc=(uint)" +
        QByteArray::number(ssrc) +
        ",extmap-1=(string)<\"\",\"urn:ietf:params:rtp-hdrext:ssrc-audio-level\",\"vad=on\">";
    QPointer<WebRtcPeer> self(this);
    QFuture<MediaResultOf<QString>> building =
        onPipelineQueue([native = m_native.get(), description, sourceDescription, caps] {
            return buildBranch(native, description, sourceDescription, caps, nullptr);
        });
    const MediaResultOf<QString> branch = co_await building;
    if (!self)
        co_return mediaFailure(MediaError::Code::Closed, u"The connection is gone"_s);
    co_return branch;
}

QCoro::Task<MediaResult> WebRtcPeer::replaceSource(QString name, QString sourceDescription)
{
    const bool running = co_await whenRunning();
    GstElement *bin =
        running ? gst_bin_get_by_name(GST_BIN(m_native->pipeline), name.toUtf8().constData())
                : nullptr;
    if (!bin)
        co_return mediaFailure(MediaError::Code::NotFound, u"No media branch "_s + name);
    QPointer<WebRtcPeer> self(this);
    QFuture<MediaResult> plugging = onPipelineQueue([bin, sourceDescription] {
        const OpeningDevice opening;
        const MediaResult plugged = plugCaptureSource(bin, sourceDescription);
        // The new picture must not refer to frames of the old device.
        if (plugged)
            forceKeyFrame(bin);
        gst_object_unref(bin);
        return plugged;
    });
    const MediaResult plugged = co_await plugging;
    if (!self)
        co_return mediaFailure(MediaError::Code::Closed, u"The connection is gone"_s);
    co_return plugged;
}

QCoro::Task<> WebRtcPeer::removeSource(QString name)
{
    if (const bool running = co_await whenRunning(); !running)
        co_return;
    QFuture<void> dropping = onPipelineQueue([pipeline = m_native->pipeline, name = name.toUtf8()] {
        if (GstElement *bin = gst_bin_get_by_name(GST_BIN(pipeline), name.constData())) {
            dropBranch(pipeline, bin);
            gst_object_unref(bin);
        }
    });
    co_await dropping;
}

void WebRtcPeer::setPlaybackSink(const QString &sinkDescription)
{
    const QMutexLocker lock(&m_native->playbackMutex);
    m_native->playback = sinkDescription.isEmpty() ? QByteArray("fakesink sync=false async=false")
                                                   : sinkDescription.toUtf8();
}

void WebRtcPeer::setSourceSending(const QString &name, bool sending)
{
    if (!isRunning())
        return;
    GstElement *bin = gst_bin_get_by_name(GST_BIN(m_native->pipeline), name.toUtf8().constData());
    if (!bin)
        return;
    if (GstElement *valve = gst_bin_get_by_name(GST_BIN(bin), "valve")) {
        g_object_set(valve, "drop", sending ? FALSE : TRUE, nullptr);
        gst_object_unref(valve);
    }
    // Frames after a pause refer to none the receiver has: start with a key frame.
    if (sending)
        forceKeyFrame(bin);
    gst_object_unref(bin);
}

bool WebRtcPeer::isDataOpen(bool reliable) const
{
    return isRunning() && (reliable ? m_native->reliableOpen : m_native->lossyOpen).load();
}

MediaResult WebRtcPeer::sendData(const QByteArray &bytes, bool reliable)
{
    GstWebRTCDataChannel *channel = reliable ? m_native->reliable : m_native->lossy;
    if (!channel || !isDataOpen(reliable))
        return mediaFailure(MediaError::Code::NotConnected, u"The data channel is not open"_s);
    GBytes *data = g_bytes_new(bytes.constData(), static_cast<gsize>(bytes.size()));
    GError *error = nullptr;
    const gboolean sent = gst_webrtc_data_channel_send_data_full(channel, data, &error);
    g_bytes_unref(data);
    if (!sent) {
        const QString why = error ? QString::fromUtf8(error->message) : u"sending failed"_s;
        if (error)
            g_error_free(error);
        return mediaFailure(MediaError::Code::NotConnected, why);
    }
    return mediaOk();
}

} // namespace kelvara::platform::media
