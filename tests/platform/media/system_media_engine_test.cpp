/*
 * Exercises the media engine in both its modes. With synthetic sources it lists test devices,
 * opens cameras that push generated frames and takes plugged or unplugged devices from the test;
 * without them it lists real screens and refuses a camera. The last test joins a room made by the
 * engine to a local media server and asks that server what arrived. Asynchronous calls are run to
 * their end with QCoro::waitFor, which keeps the event loop turning.
 */
#include "platform/media/media_room.h"
#include "platform/media/system/synthetic_local_track.h"
#include "platform/media/system/system_media_engine.h"
#include "room_event_recorder.h"
#include "support_media/test_devices.h"
#include "test_sfu.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kelvara::platform::media;

namespace {

TEST(SystemMediaEngineTest, SyntheticSourcesGiveTestDevicesAndMovingFrames)
{
    SystemMediaEngine engine({.syntheticSources = true});
    const auto devices = QCoro::waitFor(engine.enumerateDevices());
    ASSERT_TRUE(devices.has_value());
    QStringList kinds;
    for (const auto &device : *devices)
        kinds.append(device.kind);
    // The comparison covers order as well as number: outputs first, then microphones, then
    // cameras.
    EXPECT_EQ(kinds, (QStringList{kAudioOutputKind, kAudioInputKind, kAudioInputKind,
                                  kVideoInputKind, kVideoInputKind}));

    CameraCaptureOptions options;
    options.resolution = {160, 90};
    const auto camera = QCoro::waitFor(engine.createCameraTrack(options));
    ASSERT_TRUE(camera.has_value());
    // Three frames rather than one show that the source keeps running.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (*camera)->frames()->framesPushed() >= 3; }, 3000));
    EXPECT_EQ((*camera)->frames()->latest().size(), QSize(160, 90));
    (*camera)->stop();
    // The count is read after stop(), so frames pushed before it do not matter.
    const auto stoppedAt = (*camera)->frames()->framesPushed();
    // Nothing shows that no frame is coming: this covers several at the camera's rate.
    QTest::qWait(150);
    EXPECT_EQ((*camera)->frames()->framesPushed(), stoppedAt);

    // The same options with an unknown id: a named camera that is absent is refused, not replaced
    // by another.
    options.deviceId = u"no-such-camera"_s;
    EXPECT_EQ(QCoro::waitFor(engine.createCameraTrack(options)).error().code,
              MediaError::Code::DeviceUnavailable);
}

TEST(SystemMediaEngineTest, TestDevicesArePluggedAndUnpluggedAsTheSystemWouldReportThem)
{
    SystemMediaEngine engine({.syntheticSources = true});
    // TestDevices starts from the engine's own list and hands each changed list back through the
    // callback, so the engine reports the changes itself.
    TestDevices devices(engine.syntheticDevices(),
                        [&](const QList<MediaDevice> &list) { engine.setSyntheticDevices(list); });
    QList<QStringList> reported; // the ids of each list devicesChanged gave
    QObject::connect(&engine, &MediaEngine::devicesChanged, &engine,
                     [&](const QList<MediaDevice> &devices) {
                         QStringList ids;
                         for (const auto &device : devices)
                             ids.append(device.deviceId);
                         reported.append(ids);
                     });
    // Nothing when the camera opens.
    auto cameraRefusal = [&](const QString &deviceId) -> std::optional<MediaError::Code> {
        CameraCaptureOptions options;
        options.resolution = {160, 90};
        options.deviceId = deviceId;
        // The track is stopped as soon as it opens, because only the outcome counts here.
        auto track = QCoro::waitFor(engine.createCameraTrack(options));
        if (!track)
            return track.error().code;
        (*track)->stop();
        return std::nullopt;
    };

    devices.plug({u"usb-camera"_s, u"USB camera"_s, kVideoInputKind, {}});
    devices.plug({u"headset"_s, u"Headset"_s, kAudioOutputKind, {}});
    devices.unplug(u"synthetic-camera"_s);
    // Unplugging an unknown id changes nothing and is not reported, hence three reports for four
    // calls.
    devices.unplug(u"no-such-device"_s);
    ASSERT_EQ(reported.size(), 3);
    EXPECT_EQ(reported[0].last(), u"usb-camera"_s);
    // A device joins the others of its kind.
    EXPECT_EQ(reported[1].mid(0, 3),
              (QStringList{u"synthetic-speaker"_s, u"headset"_s, u"synthetic-microphone"_s}));
    EXPECT_FALSE(reported[2].contains(u"synthetic-camera"_s));
    // Five devices at the start, two plugged and one unplugged leave six.
    EXPECT_EQ(QCoro::waitFor(engine.enumerateDevices())->size(), 6);

    EXPECT_EQ(cameraRefusal(u"usb-camera"_s), std::nullopt);
    EXPECT_EQ(cameraRefusal(u"synthetic-camera"_s), MediaError::Code::DeviceUnavailable);
    // An empty id leaves the choice to the engine, which still finds a camera after the synthetic
    // one has gone. Once the last two are unplugged below, the same request is refused.
    EXPECT_EQ(cameraRefusal({}), std::nullopt);
    devices.unplug(u"usb-camera"_s);
    devices.unplug(kSecondTestCamera.toString());
    EXPECT_EQ(cameraRefusal({}), MediaError::Code::DeviceUnavailable);
    devices.unplug(u"synthetic-speaker"_s);
    // The headset is still there, yet a named output that is gone is refused.
    EXPECT_FALSE(
        QCoro::waitFor(engine.selectAudioOutput({u"synthetic-speaker"_s, {}, {}, {}})).has_value());

    // The system's devices are the system's.
    SystemMediaEngine system({});
    QSignalSpy systemChanges(&system, &MediaEngine::devicesChanged);
    // An engine without synthetic sources ignores the list, even an empty one, and so announces no
    // change.
    system.setSyntheticDevices({});
    EXPECT_EQ(systemChanges.size(), 0);
}

TEST(SystemMediaEngineTest, ScreensAreListedWithThumbnailsAndDeviceCaptureIsRefusedPlainly)
{
    SystemMediaEngine engine({});
    const auto screens = QCoro::waitFor(engine.captureSources({CaptureSourceKind::Screen}));
    ASSERT_TRUE(screens.has_value());
    ASSERT_FALSE(screens->isEmpty());
    EXPECT_EQ(screens->front().id, u"screen:0"_s);
    EXPECT_LE(screens->front().thumbnail.width(), 320);
    // The spy starts after the first listing, so it counts only what the update adds. The screens
    // are known by then and must not be announced a second time.
    QSignalSpy changes(&engine, &MediaEngine::captureSourceAdded);
    engine.updateCaptureSources({CaptureSourceKind::Screen});
    EXPECT_EQ(changes.size(), 0);

    EXPECT_EQ(QCoro::waitFor(engine.createCameraTrack({})).error().code,
              MediaError::Code::DeviceUnavailable);
}

TEST(SystemMediaEngineTest, RoomsItMakesJoinTheMediaServer)
{
    kelvara::testing::TestSfu sfu;
    ASSERT_TRUE(sfu.isRunning()) << sfu.whyNotRunning().toStdString();
    SystemMediaEngine engine({.syntheticSources = true});
    auto room = engine.createRoom({});
    ASSERT_TRUE(QCoro::waitFor(room->connect(sfu.url(), sfu.token(u"r"_s, u"ann"_s))).has_value());
    ASSERT_TRUE(QCoro::waitFor(room->setCameraEnabled(true)).has_value());
    // Asks the server instead of the room, so the track counts only if it was really published.
    // The only participant who joined is at index 0.
    const auto listed = sfu.control(u"/rooms/r/participants"_s, {}, "GET");
    if (!listed)
        GTEST_FAIL() << "the server did not list the room's participants";
    EXPECT_EQ(listed->array()[0].toObject().value(u"tracks"_s).toArray().size(), 1);
    QCoro::waitFor(room->disconnect());
}

} // namespace
