/*
 * Turns track sources and device ids into GStreamer capture descriptions and compares the text, so
 * most of these tests need no camera, microphone or display. The first two use tables: one asks
 * the mapping function directly, the other goes through a track that changes device before it is
 * published. The others ask the engine for playback sinks and screen shares, and the last one
 * lists a real X11 window and is skipped on other platforms.
 */
#include "platform/media/system/device_local_track.h"
#include "platform/media/system/system_media_engine.h"

#include <QCoroTask>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kelvara::platform::media;

namespace {

// The options type appears only as the return type, so it cannot be deduced and callers must name
// it.
template <class Options> Options withDevice(const QString &id)
{
    Options options;
    options.deviceId = id;
    return options;
}

ScreenShareCaptureOptions screen(QString id, bool cursor = false)
{
    ScreenShareCaptureOptions options;
    options.sourceId = std::move(id);
    options.captureCursor = cursor;
    return options;
}

TEST(DeviceCaptureTest, EachSourceMapsToItsCaptureElementAndIdsCannotAddElements)
{
    struct Case {
        const char *name;
        TrackSource source;
        CaptureOptions options;
        QString element;
    };
    // Without an id the element stands alone and takes its default device; with one, the id goes
    // inside the quotes. In the file sink case the quote, the spaces, "!" and "=" are dropped,
    // which leaves one odd device name instead of a second element. For screens the prefix picks
    // the property: "screen:1" becomes screen-num=1 and "window:4194311" becomes xid=4194311.
    const std::vector<Case> cases{
        {"default microphone", TrackSource::Microphone, AudioCaptureOptions{}, u"pulsesrc"_s},
        {"chosen microphone", TrackSource::Microphone,
         withDevice<AudioCaptureOptions>(u"alsa_input.usb-Mic.mono"_s),
         u"pulsesrc device=\"alsa_input.usb-Mic.mono\""_s},
        {"chosen camera", TrackSource::Camera, withDevice<CameraCaptureOptions>(u"/dev/video2"_s),
         u"v4l2src device=\"/dev/video2\""_s},
        {"an id trying to add a file sink", TrackSource::Camera,
         withDevice<CameraCaptureOptions>(u"x\" ! filesink location=/tmp/y"_s),
         u"v4l2src device=\"xfilesinklocation/tmp/y\""_s},
        {"primary screen", TrackSource::ScreenShareVideo, ScreenShareCaptureOptions{},
         u"ximagesrc use-damage=false show-pointer=false"_s},
        {"second screen with cursor", TrackSource::ScreenShareVideo, screen(u"screen:1"_s, true),
         u"ximagesrc use-damage=false show-pointer=true screen-num=1"_s},
        {"window", TrackSource::ScreenShareVideo, screen(u"window:4194311"_s),
         u"ximagesrc use-damage=false show-pointer=false xid=4194311"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(captureElementFor(c.source, c.options), c.element);
    }
}

// Unpublished, a switch changes what the track will capture once it is sent.
TEST(DeviceCaptureTest, ASwitchMovesCamerasMicrophonesAndScreenSharesToTheirNewSource)
{
    struct Case {
        const char *name;
        TrackSource source;
        CaptureOptions options;
        QString device;
        QString element;
    };
    // The last row changes the kind of source as well: the share starts on a window, and the
    // switch must replace xid= with screen-num=1.
    const std::vector<Case> cases{
        {"camera", TrackSource::Camera, withDevice<CameraCaptureOptions>(u"/dev/video0"_s),
         u"/dev/video2"_s, u"v4l2src device=\"/dev/video2\""_s},
        {"microphone", TrackSource::Microphone, AudioCaptureOptions{}, u"alsa_input.usb-Mic.mono"_s,
         u"pulsesrc device=\"alsa_input.usb-Mic.mono\""_s},
        {"window to screen", TrackSource::ScreenShareVideo, screen(u"window:4194311"_s),
         u"screen:1"_s, u"ximagesrc use-damage=false show-pointer=false screen-num=1"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DeviceLocalTrack track(c.source, c.options);
        ASSERT_TRUE(QCoro::waitFor(track.switchDevice(c.device)).has_value());
        EXPECT_EQ(track.deviceId(), c.device);
        EXPECT_EQ(track.captureDescription(), c.element);
        // Stopping is final: the very id that was accepted a moment ago is now answered with
        // Closed.
        track.stop();
        EXPECT_EQ(QCoro::waitFor(track.switchDevice(c.device)).error().code,
                  MediaError::Code::Closed);
    }
}

TEST(DeviceCaptureTest, WithoutDevicesNothingPlaysAndUnknownSourcesAreRefused)
{
    SystemMediaEngine synthetic({.syntheticSources = true});
    EXPECT_EQ(synthetic.playbackSink({}), QString());
    SystemMediaEngine system({});
    EXPECT_EQ(system.playbackSink({}), u"autoaudiosink"_s);
    // An unlisted output falls back to the automatic sink, while an unknown window is an error, as
    // the share below shows.
    EXPECT_EQ(system.playbackSink(u"not-listed"_s), u"autoaudiosink"_s);
    const auto share = QCoro::waitFor(system.createScreenShareTrack(screen(u"window:1"_s)));
    ASSERT_FALSE(share.has_value());
    EXPECT_EQ(share.error().code, MediaError::Code::DeviceUnavailable);
}

// Needs an X server: QT_QPA_PLATFORM=xcb under Xvfb.
TEST(DeviceCaptureTest, X11WindowsAreListedWithThumbnails)
{
    // Skipping keeps the suite usable on headless platforms, where no X11 window could be listed.
    if (QGuiApplication::platformName() != u"xcb"_s)
        GTEST_SKIP() << "no X11 display";
    QWidget window;
    window.setWindowTitle(u"Quarterly plan"_s);
    window.resize(400, 300);
    window.show();
    // The window has to be on screen before sources are listed, or it may have no entry or picture
    // yet.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    SystemMediaEngine engine({});
    const auto sources = QCoro::waitFor(engine.captureSources({CaptureSourceKind::Window}));
    ASSERT_TRUE(sources.has_value());
    const auto found =
        std::ranges::find_if(*sources, [](const auto &s) { return s.name == u"Quarterly plan"_s; });
    // Fatal, because the iterator is dereferenced from here on.
    ASSERT_NE(found, sources->end());
    EXPECT_TRUE(found->id.startsWith(u"window:"_s));
    EXPECT_FALSE(found->thumbnail.isNull());
    // The window is 400 wide, so its picture must have been scaled down to fit.
    EXPECT_LE(found->thumbnail.width(), 320);
    const auto share = QCoro::waitFor(engine.createScreenShareTrack(screen(found->id)));
    ASSERT_TRUE(share.has_value());
    // "window:" is seven characters long, so mid(7) leaves the bare number: "window:4194311" gives
    // 4194311.
    EXPECT_EQ((*share)->captureDescription(),
              u"ximagesrc use-damage=false show-pointer=false xid="_s + found->id.mid(7));
}

} // namespace
