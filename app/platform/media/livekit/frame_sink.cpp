#include "platform/media/livekit/frame_sink.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace kelvara::platform::media {

namespace {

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

} // namespace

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

} // namespace kelvara::platform::media
