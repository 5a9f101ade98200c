#include "platform/media/system/microphone_level_recorder.h"

#include "platform/media/livekit/pipeline_queue.h"

#include <gst/gst.h>

#include <QLoggingCategory>
#include <QMetaObject>
#include <QMutex>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace kelvara::platform::media {

Q_LOGGING_CATEGORY(lcLevels, "kelvara.media.levels")

struct MicrophoneLevelRecorder::Native {
    // Cleared when the recorder goes; the bus may still speak while the pipeline stops.
    QMutex ownerMutex;
    MicrophoneLevelRecorder *owner = nullptr;
    GstElement *pipeline = nullptr;

    void pass(double decibels)
    {
        const QMutexLocker lock(&ownerMutex);
        if (owner)
            QMetaObject::invokeMethod(
                owner, [recorder = owner, decibels] { Q_EMIT recorder->amplitude(decibels); },
                Qt::QueuedConnection);
    }
};

namespace {

// The loudest channel's peak of one "level" message; none when it carries no number.
std::optional<double> loudestPeak(const GstStructure *levels)
{
    // The element still posts the older array type.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    const GValue *peaks = gst_structure_get_value(levels, "peak");
    if (!peaks || !G_VALUE_HOLDS(peaks, g_value_array_get_type()))
        return std::nullopt;
    const auto *channels = static_cast<const GValueArray *>(g_value_get_boxed(peaks));
    std::optional<double> loudest;
    for (guint i = 0; channels && i < channels->n_values; ++i) {
        const GValue *peak = &channels->values[i];
        if (G_VALUE_HOLDS_DOUBLE(peak))
            loudest = std::max(loudest.value_or(-std::numeric_limits<double>::infinity()),
                               g_value_get_double(peak));
    }
    G_GNUC_END_IGNORE_DEPRECATIONS
    return loudest;
}

// Read on the thread that posts; nothing stays on the bus.
GstBusSyncReply onBusMessage(GstBus *, GstMessage *message, gpointer data)
{
    auto *native = static_cast<MicrophoneLevelRecorder::Native *>(data);
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ELEMENT) {
        const GstStructure *structure = gst_message_get_structure(message);
        if (structure && gst_structure_has_name(structure, "level"))
            if (const auto peak = loudestPeak(structure))
                native->pass(*peak);
    } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
        GError *error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        qCWarning(lcLevels, "microphone levels: %s", error ? error->message : "failed");
        if (error)
            g_error_free(error);
    }
    gst_message_unref(message);
    return GST_BUS_DROP;
}

void start(MicrophoneLevelRecorder::Native &native, const QString &captureDescription)
{
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    const QString description =
        captureDescription + u" ! audioconvert ! level post-messages=true interval="_s +
        QString::number(qint64(MicrophoneLevelRecorder::kIntervalMs) * GST_MSECOND) +
        u" ! fakesink sync=false async=false"_s;
    GError *error = nullptr;
    GstElement *pipeline = gst_parse_launch(description.toUtf8().constData(), &error);
    if (error) {
        qCWarning(lcLevels, "microphone levels: %s", error->message);
        g_error_free(error);
    }
    if (!pipeline)
        return;
    native.pipeline = pipeline;
    GstBus *bus = gst_pipeline_get_bus(GST_PIPELINE(pipeline));
    gst_bus_set_sync_handler(bus, onBusMessage, &native, nullptr);
    gst_object_unref(bus);
    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        qCWarning(lcLevels, "microphone levels: the microphone did not start");
}

void stop(MicrophoneLevelRecorder::Native &native)
{
    if (!native.pipeline)
        return;
    gst_element_set_state(native.pipeline, GST_STATE_NULL);
    GstBus *bus = gst_pipeline_get_bus(GST_PIPELINE(native.pipeline));
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    gst_object_unref(std::exchange(native.pipeline, nullptr));
}

} // namespace

MicrophoneLevelRecorder::MicrophoneLevelRecorder(const QString &captureDescription, QObject *parent)
    : MicrophoneLevels(parent)
    , m_native(std::make_shared<Native>())
{
    m_native->owner = this;
    enqueuePipelineWork(
        [native = m_native, captureDescription] { start(*native, captureDescription); });
}

MicrophoneLevelRecorder::~MicrophoneLevelRecorder()
{
    {
        const QMutexLocker lock(&m_native->ownerMutex);
        m_native->owner = nullptr;
    }
    enqueuePipelineWork([native = m_native] { stop(*native); });
}

} // namespace kelvara::platform::media
