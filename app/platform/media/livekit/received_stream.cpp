#include "platform/media/livekit/received_stream.h"

#include "platform/media/livekit/frame_sink.h"

#include <QMutexLocker>
#include <QString>

namespace kelvara::platform::media {

namespace {

// A received stream: video is decoded into frames for the UI, audio is decoded
// and consumed (playback devices are chosen by the engine, not here).
void onPadAdded(GstElement *, GstPad *pad, gpointer data)
{
    auto *native = static_cast<WebRtcPeer::Native *>(data);
    if (GST_PAD_DIRECTION(pad) != GST_PAD_SRC)
        return;
    const QMutexLocker streams(&native->streamsMutex);
    if (native->closing)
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

} // namespace

void receiveStreams(WebRtcPeer::Native &native, WebRtcPeer::Role role)
{
    g_signal_connect(native.webrtc, "pad-added", G_CALLBACK(onPadAdded), &native);
    if (role == WebRtcPeer::Role::Subscriber)
        g_signal_connect(native.webrtc, "on-new-transceiver", G_CALLBACK(onNewTransceiver),
                         nullptr);
}

} // namespace kelvara::platform::media
