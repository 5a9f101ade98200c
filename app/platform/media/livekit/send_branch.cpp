#include "platform/media/livekit/send_branch.h"

#include "platform/media/livekit/capture_source_slot.h"
#include "platform/media/livekit/frame_sink.h"
#include "platform/media/livekit/opening_device.h"

using namespace Qt::StringLiterals;

namespace kelvara::platform::media {

namespace {

// Stops a branch and marks its media section inactive.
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
MediaResultOf<QString> linkBranch(WebRtcPeer::Native &native, GstElement *bin)
{
    gst_bin_add(GST_BIN(native.pipeline), bin);
    // Devices open on the way to READY. One that cannot is refused before webrtcbin makes
    // a media section for it: a section that never gets a stream stalls every later offer.
    if (gst_element_set_state(bin, GST_STATE_READY) == GST_STATE_CHANGE_FAILURE) {
        gst_element_set_state(bin, GST_STATE_NULL);
        gst_bin_remove(GST_BIN(native.pipeline), bin);
        return mediaFailure(MediaError::Code::DeviceUnavailable, u"The device did not start"_s);
    }
    GstPad *source = gst_element_get_static_pad(bin, "src");
    GstPad *sink = gst_element_request_pad_simple(native.webrtc, "sink_%u");
    const bool linked = source && sink && gst_pad_link(source, sink) == GST_PAD_LINK_OK;
    if (source)
        gst_object_unref(source);
    if (sink)
        gst_object_unref(sink);
    if (!linked || !gst_element_sync_state_with_parent(bin)) {
        gst_element_set_state(bin, GST_STATE_NULL);
        gst_bin_remove(GST_BIN(native.pipeline), bin);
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

SendBranch videoBranch(QSize size, int frameRate, int maxBitrate, bool preview)
{
    // A fixed ssrc in the caps: the offer must name it, or servers drop the stream.
    const quint32 ssrc = 0x10000000u + static_cast<quint32>(g_random_int_range(0, 0x0fffffff));
    // Whatever the device gives, the encoder sees the same caps.
    QString description =
        QString::fromLatin1(kSourceSelector) +
        u" ! videoconvert ! videoscale ! videorate ! "
        u"capsfilter name=rawcaps caps=\"video/x-raw,width=%1,height=%2,framerate=%3/1\" ! tee "
        u"name=t "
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
    return {description, {}};
}

SendBranch audioBranch(int bitrate)
{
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
    return {description, caps};
}

MediaResultOf<QString> buildBranch(WebRtcPeer::Native &native, const SendBranch &branch,
                                   const QString &sourceDescription,
                                   const std::shared_ptr<VideoFrameSource> &preview)
{
    const OpeningDevice opening;
    GError *error = nullptr;
    GstElement *bin =
        gst_parse_bin_from_description(branch.description.toUtf8().constData(), TRUE, &error);
    if (!bin) {
        const QString why = error ? QString::fromUtf8(error->message) : u"bad source"_s;
        if (error)
            g_error_free(error);
        return mediaFailure(MediaError::Code::DeviceUnavailable, why);
    }
    if (!branch.rtpCaps.isEmpty()) {
        GstElement *filter = gst_bin_get_by_name(GST_BIN(bin), "rtpcaps");
        GstCaps *caps = gst_caps_from_string(branch.rtpCaps.constData());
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

MediaResult replaceBranchSource(GstElement *branch, const QString &sourceDescription)
{
    const OpeningDevice opening;
    const MediaResult plugged = plugCaptureSource(branch, sourceDescription);
    // The new picture must not refer to frames of the old device.
    if (plugged)
        forceKeyFrame(branch);
    return plugged;
}

MediaResult retuneVideoBranch(GstElement *branch, QSize size, int frameRate, int maxBitrate)
{
    GstElement *filter = gst_bin_get_by_name(GST_BIN(branch), "rawcaps");
    GstElement *encoder = gst_bin_get_by_name(GST_BIN(branch), "encoder");
    if (!filter || !encoder) {
        if (filter)
            gst_object_unref(filter);
        if (encoder)
            gst_object_unref(encoder);
        return mediaFailure(MediaError::Code::NotFound, u"could not restart track"_s);
    }
    // The device keeps running: only what the branch scales to and encodes at changes.
    GstCaps *caps =
        gst_caps_new_simple("video/x-raw", "width", G_TYPE_INT, size.width(), "height", G_TYPE_INT,
                            size.height(), "framerate", GST_TYPE_FRACTION, frameRate, 1, nullptr);
    g_object_set(filter, "caps", caps, nullptr);
    gst_caps_unref(caps);
    g_object_set(encoder, "target-bitrate", maxBitrate, nullptr);
    gst_object_unref(filter);
    gst_object_unref(encoder);
    forceKeyFrame(branch);
    return mediaOk();
}

void removeBranch(GstElement *pipeline, const QByteArray &name)
{
    if (GstElement *bin = gst_bin_get_by_name(GST_BIN(pipeline), name.constData())) {
        dropBranch(pipeline, bin);
        gst_object_unref(bin);
    }
}

void setBranchSending(GstElement *pipeline, const QString &name, bool sending)
{
    GstElement *bin = gst_bin_get_by_name(GST_BIN(pipeline), name.toUtf8().constData());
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

} // namespace kelvara::platform::media
