#pragma once

// The GStreamer side of one WebRtcPeer, shared by the parts that build its pipeline, negotiate,
// send and receive: GStreamer calls arrive on its threads and reach the peer through post.
#ifndef GST_USE_UNSTABLE_API
#define GST_USE_UNSTABLE_API
#endif
#include <gst/gst.h>
#include <gst/webrtc/webrtc.h>

#include "platform/media/livekit/webrtc_peer.h"

#include <QByteArray>
#include <QList>
#include <QMetaObject>
#include <QMutex>
#include <QThread>

#include <atomic>
#include <utility>

namespace kelvara::platform::media {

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
    // Held while a received stream joins the pipeline: once closing, none joins, so none is
    // added to a bin on its way down.
    QMutex streamsMutex;
    bool closing = false;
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

} // namespace kelvara::platform::media
