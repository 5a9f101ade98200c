#include "platform/media/livekit/peer_pipeline.h"

#include <gio/gnetworking.h>
#include <nice/agent.h>
#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

#include "platform/media/livekit/opening_device.h"
#include "platform/media/livekit/peer_data_channels.h"
#include "platform/media/livekit/peer_negotiation.h"
#include "platform/media/livekit/received_stream.h"

#include <QLoggingCategory>
#include <QString>

#include <mutex>

using namespace Qt::StringLiterals;

namespace kelvara::platform::media {

Q_LOGGING_CATEGORY(lcMediaPipeline, "kelvara.media.pipeline")

namespace {

// Every message of the pipeline is read here, on the thread that posts it, and none is
// kept: a bus that nobody drains grows for as long as the call lasts. A dropped message is
// the handler's to unref, and each holds its source: one left keeps the whole pipeline.
GstBusSyncReply onBusMessage(GstBus *, GstMessage *message, gpointer data)
{
    auto *native = static_cast<WebRtcPeer::Native *>(data);
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR && !OpeningDevice::inProgress()) {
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
    gst_message_unref(message);
    return GST_BUS_DROP;
}

// Every received stream of a peer arrives on one socket, and key frames of many streams can
// come at once: the system's default receive buffer (about 200 kB on Linux) overflows then,
// and each stream that lost a packet shows nothing until its next key frame.
constexpr int kReceiveBufferBytes = 8 * 1024 * 1024;

void onSelectedPair(NiceAgent *agent, guint stream, guint component, NiceCandidate *,
                    NiceCandidate *, gpointer)
{
    GSocket *socket = nice_agent_get_selected_socket(agent, stream, component);
    if (!socket)
        return; // relayed over TCP: the buffer is not ours to size
    GError *error = nullptr;
    // Best effort: the system caps it (net.core.rmem_max on Linux).
    if (!g_socket_set_option(socket, SOL_SOCKET, SO_RCVBUF, kReceiveBufferBytes, &error)) {
        qCWarning(lcMediaPipeline, "receive buffer: %s", error ? error->message : "");
        if (error)
            g_error_free(error);
    }
    g_object_unref(socket);
}

// Frames and codec buffers are large and freed on the streaming threads, into malloc arenas of
// their own. glibc raises its mmap threshold to the largest block freed, so later ones come from
// those arenas, whose free tops it keeps: RSS grew by tens of MB with each meeting left.
// Pinned at glibc's initial value, such blocks are mapped apart and unmapped when freed.
void keepLargeBlocksMapped()
{
#ifdef M_MMAP_THRESHOLD // glibc
    static std::once_flag pinned;
    std::call_once(pinned, [] { mallopt(M_MMAP_THRESHOLD, 128 * 1024); });
#endif
}

} // namespace

MediaResult WebRtcPeer::Native::build(Role role, bool loopbackOnly)
{
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    keepLargeBlocksMapped();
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
            g_signal_connect(agent, "new-selected-pair-full", G_CALLBACK(onSelectedPair), nullptr);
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

    reportLocalCandidates(*this);
    acceptRemoteChannels(*this);
    receiveStreams(*this, role);
    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        return mediaFailure(MediaError::Code::NegotiationFailed,
                            u"The WebRTC pipeline did not start"_s);

    if (role == Role::Publisher)
        return openDataChannels(*this);
    return mediaOk();
}

void WebRtcPeer::Native::tearDown()
{
    if (!pipeline)
        return;
    {
        const QMutexLocker streams(&streamsMutex);
        closing = true;
    }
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

} // namespace kelvara::platform::media
