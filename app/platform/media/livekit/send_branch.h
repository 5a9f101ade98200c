#pragma once

#include "platform/media/livekit/peer_pipeline.h"
#include "platform/media/video_frame_source.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <memory>

namespace kelvara::platform::media {

// A sending branch: a bin from a capture source through the encoder to a request pad of
// webrtcbin, with a valve that mutes it.
struct SendBranch {
    QString description; // gst-launch, with the capture source's selector first
    QByteArray rtpCaps;  // set on its capsfilter "rtpcaps"; empty: the description has them
};

// VP8 at a fixed size and rate; with preview, the same frames also go to an appsink.
SendBranch videoBranch(QSize size, int frameRate, int maxBitrate, bool preview);
// Opus with the audio-level header the server reads speakers from.
SendBranch audioBranch(int bitrate);

// The rest runs on the pipeline queue.

// Builds the branch, plugs the capture source into it and links it to webrtcbin, which opens
// the device. Returns the branch's name.
MediaResultOf<QString> buildBranch(WebRtcPeer::Native &native, const SendBranch &branch,
                                   const QString &sourceDescription,
                                   const std::shared_ptr<VideoFrameSource> &preview);
// Swaps the running branch's capture source; on failure the old one runs on.
MediaResult replaceBranchSource(GstElement *branch, const QString &sourceDescription);
// A running video branch scales to `size` at `frameRate` and encodes at `maxBitrate` from now
// on, with a key frame first.
MediaResult retuneVideoBranch(GstElement *branch, QSize size, int frameRate, int maxBitrate);
// Stops the named branch and marks its media section inactive.
void removeBranch(GstElement *pipeline, const QByteArray &name);

// Mutes or unmutes the named branch; any thread.
void setBranchSending(GstElement *pipeline, const QString &name, bool sending);

} // namespace kelvara::platform::media
