/*
 * Opens a peer's two data channels, takes in those the server opens, and sends bytes on a given
 * channel. Channels from both sides pass through watchChannel, whose callbacks turn GStreamer
 * signals into WebRtcPeer signals by way of post. The label alone tells the two kinds apart. The
 * callbacks hold a plain pointer to the Native, which must therefore outlive their connections.
 */
#include "platform/media/livekit/peer_data_channels.h"

#include <QByteArrayView>
#include <QMutexLocker>
#include <QString>

using namespace Qt::StringLiterals;

namespace kelvara::platform::media {

namespace {

bool isReliable(GstWebRTCDataChannel *channel)
{
    gchar *label = nullptr;
    g_object_get(channel, "label", &label, nullptr);
    // Any other label, or none, counts as lossy.
    const bool reliable = label && QByteArrayView(label) == "_reliable";
    g_free(label);
    return reliable;
}

void onMessageData(GstWebRTCDataChannel *channel, GBytes *bytes, gpointer data)
{
    auto *native = static_cast<WebRtcPeer::Native *>(data);
    gsize size = 0;
    const auto *raw = static_cast<const char *>(g_bytes_get_data(bytes, &size));
    // The bytes are only lent for the callback, and the posted closure runs on its own, so it
    // carries a copy.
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
    // Posted after the flag is stored, so whoever reacts to the signal finds the channel marked
    // open.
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
        // The signal lends the channel, so a reference is taken to keep it. The lock is there
        // because GStreamer calls this from a thread of its own.
        native->remoteChannels.append(GST_WEBRTC_DATA_CHANNEL(g_object_ref(channel)));
    }
    watchChannel(channel, native);
    // Read after the handlers are connected: a channel that opened before then would otherwise
    // never be reported.
    gint state = 0;
    g_object_get(channel, "ready-state", &state, nullptr);
    if (state == GST_WEBRTC_DATA_CHANNEL_STATE_OPEN)
        onChannelOpen(channel, data);
}

} // namespace

void acceptRemoteChannels(WebRtcPeer::Native &native)
{
    g_signal_connect(native.webrtc, "on-data-channel", G_CALLBACK(onDataChannel), &native);
}

MediaResult openDataChannels(WebRtcPeer::Native &native)
{
    GstStructure *ordered =
        gst_structure_new("data-channel", "ordered", G_TYPE_BOOLEAN, TRUE, nullptr);
    g_signal_emit_by_name(native.webrtc, "create-data-channel", "_reliable", ordered,
                          &native.reliable);
    gst_structure_free(ordered);
    // Unordered and with no retransmits: a lost message is gone and does not hold up later ones.
    GstStructure *unordered = gst_structure_new("data-channel", "ordered", G_TYPE_BOOLEAN, FALSE,
                                                "max-retransmits", G_TYPE_INT, 0, nullptr);
    g_signal_emit_by_name(native.webrtc, "create-data-channel", "_lossy", unordered, &native.lossy);
    gst_structure_free(unordered);
    if (!native.reliable || !native.lossy)
        return mediaFailure(MediaError::Code::NegotiationFailed, u"No data channels"_s);
    watchChannel(native.reliable, &native);
    watchChannel(native.lossy, &native);
    return mediaOk();
}

MediaResult sendOnChannel(GstWebRTCDataChannel *channel, const QByteArray &bytes)
{
    // g_bytes_new copies, so the caller's array need not outlive the call.
    GBytes *data = g_bytes_new(bytes.constData(), static_cast<gsize>(bytes.size()));
    GError *error = nullptr;
    const gboolean sent = gst_webrtc_data_channel_send_data_full(channel, data, &error);
    g_bytes_unref(data);
    if (!sent) {
        // The text is copied into a QString before the error that owns it is freed.
        const QString why = error ? QString::fromUtf8(error->message) : u"sending failed"_s;
        if (error)
            g_error_free(error);
        return mediaFailure(MediaError::Code::NotConnected, why);
    }
    return mediaOk();
}

} // namespace kelvara::platform::media
