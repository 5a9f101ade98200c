#include "platform/media/livekit/capture_source_slot.h"

using namespace Qt::StringLiterals;

namespace kelvara::platform::media {

namespace {

// Stops the source bin feeding selectorPad and takes it and the pad away.
void retireSource(GstElement *branch, GstElement *selector, GstPad *selectorPad)
{
    GstPad *output = gst_pad_get_peer(selectorPad);
    GstElement *source = output ? gst_pad_get_parent_element(output) : nullptr;
    if (source)
        gst_element_set_state(source, GST_STATE_NULL);
    if (output) {
        gst_pad_unlink(output, selectorPad);
        gst_object_unref(output);
    }
    gst_element_release_request_pad(selector, selectorPad);
    if (source) {
        gst_bin_remove(GST_BIN(branch), source);
        gst_object_unref(source);
    }
}

MediaResult plugInto(GstElement *branch, GstElement *selector, const QString &sourceDescription)
{
    GError *error = nullptr;
    GstElement *source =
        gst_parse_bin_from_description(sourceDescription.toUtf8().constData(), TRUE, &error);
    if (!source) {
        const QString why = error ? QString::fromUtf8(error->message) : u"bad source"_s;
        if (error)
            g_error_free(error);
        return mediaFailure(MediaError::Code::DeviceUnavailable, why);
    }
    GstPad *previous = nullptr;
    g_object_get(selector, "active-pad", &previous, nullptr);

    gst_bin_add(GST_BIN(branch), source);
    GstPad *output = gst_element_get_static_pad(source, "src");
    GstPad *input = gst_element_request_pad_simple(selector, "sink_%u");
    const bool linked = output && input && gst_pad_link(output, input) == GST_PAD_LINK_OK;
    if (output)
        gst_object_unref(output);
    // In a branch not yet running this only links; the branch starts it.
    const bool started = linked && gst_element_sync_state_with_parent(source);
    if (!started) {
        gst_element_set_state(source, GST_STATE_NULL);
        if (input)
            gst_element_release_request_pad(selector, input);
        gst_bin_remove(GST_BIN(branch), source);
    } else if (previous) {
        g_object_set(selector, "active-pad", input, nullptr);
        retireSource(branch, selector, previous);
    }
    if (input)
        gst_object_unref(input);
    if (previous)
        gst_object_unref(previous);
    if (!started)
        return mediaFailure(MediaError::Code::DeviceUnavailable, u"The device did not start"_s);
    return mediaOk();
}

} // namespace

MediaResult plugCaptureSource(GstElement *branch, const QString &sourceDescription)
{
    GstElement *selector = gst_bin_get_by_name(GST_BIN(branch), "selector");
    if (!selector)
        return mediaFailure(MediaError::Code::NegotiationFailed, u"The branch takes no source"_s);
    auto plugged = plugInto(branch, selector, sourceDescription);
    gst_object_unref(selector);
    return plugged;
}

} // namespace kelvara::platform::media
