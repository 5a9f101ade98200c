#include "platform/media/media_room.h"
#include "platform/media/system/system_media_engine.h"
#include "room_event_recorder.h"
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
    EXPECT_EQ(kinds, (QStringList{kAudioOutputKind, kAudioInputKind, kAudioInputKind,
                                  kVideoInputKind, kVideoInputKind}));

    CameraCaptureOptions options;
    options.resolution = {160, 90};
    const auto camera = QCoro::waitFor(engine.createCameraTrack(options));
    ASSERT_TRUE(camera.has_value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return (*camera)->frames()->framesPushed() >= 3; }, 3000));
    EXPECT_EQ((*camera)->frames()->latest().size(), QSize(160, 90));
    (*camera)->stop();
    const auto stoppedAt = (*camera)->frames()->framesPushed();
    QTest::qWait(150);
    EXPECT_EQ((*camera)->frames()->framesPushed(), stoppedAt);

    options.deviceId = u"no-such-camera"_s;
    EXPECT_EQ(QCoro::waitFor(engine.createCameraTrack(options)).error().code,
              MediaError::Code::DeviceUnavailable);
}

TEST(SystemMediaEngineTest, ScreensAreListedWithThumbnailsAndDeviceCaptureIsRefusedPlainly)
{
    SystemMediaEngine engine({});
    const auto screens = QCoro::waitFor(engine.captureSources({CaptureSourceKind::Screen}));
    ASSERT_TRUE(screens.has_value());
    ASSERT_FALSE(screens->isEmpty());
    EXPECT_EQ(screens->front().id, u"screen:0"_s);
    EXPECT_LE(screens->front().thumbnail.width(), 320);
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
    const auto listed = sfu.control(u"/rooms/r/participants"_s, {}, "GET");
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->array()[0].toObject().value(u"tracks"_s).toArray().size(), 1);
    QCoro::waitFor(room->disconnect());
}

} // namespace
