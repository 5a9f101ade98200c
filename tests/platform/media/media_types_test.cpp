/*
 * Checks the names of the media enums and how the in-process engine handles capture sources,
 * devices and tracks, without real hardware. The engine tests each build their own hub and an
 * engine on top of it, so no state passes from one test to the next. The hub is declared first and
 * so is destroyed after the engine built on it. Asynchronous calls run to their end in
 * QCoro::waitFor, and their results hold either a value or an error whose code is compared.
 */
#include "platform/media/media_types.h"
#include "support_media/in_process_media_engine.h"
#include "support_media/in_process_media_hub.h"

#include <QCoroTask>
#include <QSignalSpy>

#include <utility>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kelvara::platform::media;

namespace {

TEST(MediaTypesTest, TrackSourceNamesRoundTripAndUnknownNamesAreRefused)
{
    // The list is written out by hand, so a new source is covered only once it is added here.
    for (const auto source : {TrackSource::Unknown, TrackSource::Camera, TrackSource::Microphone,
                              TrackSource::ScreenShareVideo, TrackSource::ScreenShareAudio})
        EXPECT_EQ(trackSourceFromName(trackSourceName(source)), source);
    EXPECT_EQ(trackSourceName(TrackSource::ScreenShareVideo), u"screenShareVideo"_s);
    // A refused name gives nullopt, not TrackSource::Unknown, which has a name of its own and
    // round-trips above. Matching is exact: a capital letter or a mere prefix of screenShareVideo
    // is not enough.
    for (const auto &bad : {u""_s, u"Camera"_s, u"screen"_s})
        EXPECT_EQ(trackSourceFromName(bad), std::nullopt) << bad.toStdString();
    EXPECT_EQ(kindOf(TrackSource::ScreenShareAudio), TrackKind::Audio);
}

// The names are on the wire and in the logs: text forms and the name functions keep them.
TEST(MediaTypesTest, EnumTextFormsCarryTheWireNames)
{
    using kelvara::toText;
    const std::pair<QString, QString> rows[] = {
        {toText(TrackSource::ScreenShareAudio), u"TrackSource.screenShareAudio"_s},
        {toText(CameraPosition::Back), u"CameraPosition.back"_s},
        {toText(ConnectionQuality::Unknown), u"ConnectionQuality.unknown"_s},
        {toText(ConnectionState::Reconnecting), u"ConnectionState.reconnecting"_s},
        {toText(DisconnectReason::ReconnectAttemptsExceeded),
         u"DisconnectReason.reconnectAttemptsExceeded"_s},
        {toText(MediaError{MediaError::Code::DeviceUnavailable, u"gone"_s}),
         u"MediaError(code: MediaError.Code.deviceUnavailable, message: gone)"_s},
        {cameraPositionName(CameraPosition::Front), u"front"_s},
        {connectionQualityName(ConnectionQuality::Excellent), u"excellent"_s},
        {connectionStateName(ConnectionState::Disconnected), u"disconnected"_s},
        {disconnectReasonName(DisconnectReason::ClientInitiated), u"clientInitiated"_s},
        {mediaErrorCodeName(MediaError::Code::NotConnected), u"notConnected"_s},
    };
    for (const auto &[text, expected] : rows)
        EXPECT_EQ(text, expected);
}

TEST(InProcessEngineTest, CaptureSourceChangesComeAsAddedRemovedAndChanged)
{
    InProcessMediaHub hub;
    InProcessMediaEngine engine(hub);
    engine.setCaptureSources({{u"s1"_s, u"Screen"_s, CaptureSourceKind::Screen, {}},
                              {u"w1"_s, u"Editor"_s, CaptureSourceKind::Window, {}}});
    // The spies start after the first list is set, so s1 and w1 do not count as added.
    QSignalSpy added(&engine, &MediaEngine::captureSourceAdded);
    QSignalSpy removed(&engine, &MediaEngine::captureSourceRemoved);
    QSignalSpy changed(&engine, &MediaEngine::captureSourceChanged);

    // Each call passes the full list, and sources are matched by id. Here s1 stays the same and is
    // silent, w1 has a new title and counts as changed, and w2 is added. The next call leaves out
    // w1, which is the one removal.
    engine.setCaptureSources({{u"s1"_s, u"Screen"_s, CaptureSourceKind::Screen, {}},
                              {u"w1"_s, u"Editor - notes"_s, CaptureSourceKind::Window, {}},
                              {u"w2"_s, u"Chat"_s, CaptureSourceKind::Window, {}}});
    engine.setCaptureSources({{u"s1"_s, u"Screen"_s, CaptureSourceKind::Screen, {}},
                              {u"w2"_s, u"Chat"_s, CaptureSourceKind::Window, {}}});
    EXPECT_EQ(added.size(), 1);
    EXPECT_EQ(changed.size(), 1);
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed[0][0].value<CaptureSource>().id, u"w1"_s);
    // The list is filtered by kind: s1 is still there but is a screen, so w2 alone comes back.
    const auto windows = QCoro::waitFor(engine.captureSources({CaptureSourceKind::Window}));
    ASSERT_TRUE(windows.has_value());
    ASSERT_EQ(windows->size(), 1);
    EXPECT_EQ(windows->front().name, u"Chat"_s);
}

TEST(InProcessEngineTest, TracksNeedADeviceAndSwitchOnlyToKnownOnes)
{
    InProcessMediaHub hub;
    InProcessMediaEngine engine(hub);
    EXPECT_EQ(QCoro::waitFor(engine.createCameraTrack({})).error().code,
              MediaError::Code::DeviceUnavailable);

    engine.setDevices(
        {{u"c1"_s, u"Front"_s, kVideoInputKind, {}}, {u"c2"_s, u"USB"_s, kVideoInputKind, {}}});
    const auto track = QCoro::waitFor(engine.createCameraTrack({}));
    ASSERT_TRUE(track.has_value());
    ASSERT_TRUE(QCoro::waitFor((*track)->switchDevice(u"c2"_s)).has_value());
    EXPECT_EQ((*track)->deviceId(), u"c2"_s);
    EXPECT_EQ(QCoro::waitFor((*track)->switchDevice(u"c9"_s)).error().code,
              MediaError::Code::DeviceUnavailable);
    // A refused switch leaves the track on the device it had.
    EXPECT_EQ((*track)->deviceId(), u"c2"_s);
    (*track)->stop();
    EXPECT_EQ(QCoro::waitFor((*track)->setMuted(true)).error().code, MediaError::Code::Closed);
}

} // namespace
