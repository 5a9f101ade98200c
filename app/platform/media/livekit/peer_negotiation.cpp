#include "platform/media/livekit/peer_negotiation.h"

#include <gst/sdp/sdp.h>

using namespace Qt::StringLiterals;

namespace kelvara::platform::media {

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

void onIceCandidate(GstElement *, guint mlineIndex, gchar *candidate, gpointer data)
{
    auto *native = static_cast<WebRtcPeer::Native *>(data);
    native->post([text = QString::fromUtf8(candidate), mlineIndex](WebRtcPeer *owner) {
        Q_EMIT owner->localCandidate(text, static_cast<int>(mlineIndex));
    });
}

// The answerer takes the DTLS server's side: webrtcbin as the client sends its first hello before
// ICE has connected, loses it and tries again only a second later, so every join waited that
// second for its first received frame. The offerer, as client, starts once its path is up.
void answerAsDtlsServer(GstSDPMessage *answer)
{
    for (guint i = 0; i < gst_sdp_message_medias_len(answer); ++i) {
        auto *media = const_cast<GstSDPMedia *>(gst_sdp_message_get_media(answer, i));
        for (guint a = 0; a < gst_sdp_media_attributes_len(media); ++a) {
            const GstSDPAttribute *attribute = gst_sdp_media_get_attribute(media, a);
            if (g_strcmp0(attribute->key, "setup") == 0 &&
                g_strcmp0(attribute->value, "active") == 0) {
                GstSDPAttribute passive;
                gst_sdp_attribute_set(&passive, "setup", "passive");
                gst_sdp_media_replace_attribute(media, a, &passive);
            }
        }
    }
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
    const bool answer = call->answer;
    const GstStructure *reply = gst_promise_get_reply(promise);
    GstWebRTCSessionDescription *description = nullptr;
    QString error = errorOf(reply);
    if (error.isEmpty() && reply) {
        gst_structure_get(reply, answer ? "answer" : "offer", GST_TYPE_WEBRTC_SESSION_DESCRIPTION,
                          &description, nullptr);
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
    if (answer)
        answerAsDtlsServer(description->sdp);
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

} // namespace

void reportLocalCandidates(WebRtcPeer::Native &native)
{
    g_signal_connect(native.webrtc, "on-ice-candidate", G_CALLBACK(onIceCandidate), &native);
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

void requestOffer(WebRtcPeer::Native &native, quint64 negotiation)
{
    GstPromise *promise = gst_promise_new_with_change_func(
        onDescriptionCreated, new NegotiationCall{&native, negotiation, false}, nullptr);
    g_signal_emit_by_name(native.webrtc, "create-offer", nullptr, promise);
}

void requestAnswer(WebRtcPeer::Native &native, quint64 negotiation,
                   GstWebRTCSessionDescription *offer)
{
    GstPromise *promise = gst_promise_new_with_change_func(
        onRemoteOfferSet, new NegotiationCall{&native, negotiation}, nullptr);
    g_signal_emit_by_name(native.webrtc, "set-remote-description", offer, promise);
    gst_webrtc_session_description_free(offer);
}

void applyAnswer(WebRtcPeer::Native &native, quint64 negotiation,
                 GstWebRTCSessionDescription *answer)
{
    GstPromise *promise = gst_promise_new_with_change_func(
        onRemoteAnswerSet, new NegotiationCall{&native, negotiation}, nullptr);
    g_signal_emit_by_name(native.webrtc, "set-remote-description", answer, promise);
    gst_webrtc_session_description_free(answer);
}

} // namespace kelvara::platform::media
