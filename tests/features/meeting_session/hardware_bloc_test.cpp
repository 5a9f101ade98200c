#include "features/meeting_session/state/devices/hardware_bloc.h"

#include "support_media/in_process_media_engine.h"
#include "support_media/in_process_media_hub.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using kelvara::models::HardwareBlocState;
using kelvara::platform::media::CameraCaptureOptions;
using kelvara::platform::media::CameraPosition;
using kelvara::platform::media::MediaDevice;
using kelvara::protocol::InMemoryEventLogSink;
using kelvara::protocol::LogEventType;
using kelvara::protocol::LogType;
namespace media = kelvara::platform::media;
namespace event = kelvara::models::hardware_event;

namespace kelvara::room {
namespace {

MediaDevice microphone(const QString &label)
{
    return {u"mic-"_s + label, label, media::kAudioInputKind, u"g"_s};
}
MediaDevice camera(const QString &label)
{
    return {u"cam-"_s + label, label, media::kVideoInputKind, u"g"_s};
}
MediaDevice speaker(const QString &label)
{
    return {u"out-"_s + label, label, media::kAudioOutputKind, u"g"_s};
}

class HardwareBlocTest : public ::testing::Test {
protected:
    HardwareBlocTest()
        : engine(std::make_shared<media::InProcessMediaEngine>(hub))
        , bloc(log,
               [this]() -> QCoro::Task<media::MediaResultOf<media::Shared<media::MediaEngine>>> {
                   co_return media::Shared<media::MediaEngine>{engine};
               })
    {
    }

    // The last record, which must be of that type.
    QString lastRecord(LogEventType type)
    {
        EXPECT_FALSE(log.entries().isEmpty());
        if (log.entries().isEmpty())
            return {};
        EXPECT_EQ(log.entries().last().eventType, type);
        EXPECT_EQ(log.entries().last().type, LogType::info);
        return log.entries().last().description;
    }

    media::InProcessMediaHub hub;
    std::shared_ptr<media::InProcessMediaEngine> engine;
    InMemoryEventLogSink log;
    HardwareBloc bloc;
};

TEST_F(HardwareBlocTest, FollowsPlugsAndUnplugsKeepingTheChoiceWhileItsDeviceStays)
{
    const MediaDevice a = microphone(u"A"_s), b = microphone(u"B"_s), c = microphone(u"C"_s);
    const MediaDevice d = microphone(u"D"_s), cam = camera(u"Cam"_s), out = speaker(u"Out"_s);
    engine->setDevices({out, a, b, cam});
    bloc.add(event::ListenDeviceChange{});
    bloc.add(event::ListenDeviceChange{}); // a second start adds no second subscription
    EXPECT_EQ(bloc.state().audioInputs, (QList{a, b}));
    EXPECT_EQ(bloc.state().selectedAudioInput, a) << "all are new: the first";
    EXPECT_EQ(lastRecord(LogEventType::deviceListChanged),
              u"Audio outputs: Out, audio inputs: A, B, video inputs: Cam. Audio output changed "
              "from none to Out, audio input changed from none to A, video input changed from "
              "none to Cam."_s);
    const auto records = log.entries().size();

    bloc.add(event::SetSelectedAudioInput{b});
    EXPECT_EQ(lastRecord(LogEventType::selectedAudioInput), u"Audio input changed from A to B"_s);

    struct Step {
        const char *what;
        QList<MediaDevice> devices;
        std::optional<MediaDevice> input;
        std::optional<MediaDevice> camera;
    };
    const Step steps[] = {
        {"C plugged in: B stays", {out, a, b, c, cam}, b, cam},
        {"B unplugged: the first of what is left", {out, a, c, cam}, a, cam},
        {"A unplugged while D comes: D", {out, c, d, cam}, d, cam},
        {"every camera gone: none", {out, c, d}, d, std::nullopt},
        {"a camera again: it", {out, c, d, cam}, d, cam},
        {"every microphone gone: none", {out, cam}, std::nullopt, cam},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        engine->setDevices(step.devices);
        EXPECT_EQ(bloc.state().selectedAudioInput, step.input);
        EXPECT_EQ(bloc.state().selectedVideoInput, step.camera);
        EXPECT_EQ(bloc.state().selectedAudioOutput, out);
    }
    EXPECT_EQ(log.entries().size(), records + 1 + std::size(steps)) << "one record per listing";
    EXPECT_TRUE(lastRecord(LogEventType::deviceListChanged)
                    .endsWith(u"audio input changed from D to none, video input changed from "
                              "Cam to Cam."_s));

    bloc.close();
    engine->setDevices({a});
    EXPECT_EQ(log.entries().size(), records + 1 + std::size(steps)) << "a closed holder is deaf";
}

TEST_F(HardwareBlocTest, SwitchesTheCameraSideAndKeepsItWhenTheTrackRefuses)
{
    bloc.add(event::SwitchCamera{});
    EXPECT_EQ(bloc.state().cameraPosition, CameraPosition::Back) << "no track: the side flips";
    EXPECT_EQ(lastRecord(LogEventType::switchCamera),
              u"Camera switched successfully to back position"_s);

    engine->setDevices({camera(u"Cam"_s)});
    auto made = QCoro::waitFor(engine->createCameraTrack(CameraCaptureOptions{}));
    ASSERT_TRUE(made.has_value());
    std::shared_ptr<media::LocalTrack> track = *made;
    bloc.add(event::SwitchCamera{models::Handle<media::LocalTrack>(track)});
    EXPECT_EQ(bloc.state().cameraPosition, CameraPosition::Front);

    track->stop();
    bloc.add(event::SwitchCamera{models::Handle<media::LocalTrack>(track)});
    EXPECT_EQ(bloc.state().cameraPosition, CameraPosition::Front);
    EXPECT_EQ(log.entries().last().type, LogType::error);
    EXPECT_EQ(log.entries().last().description, u"Failed to switch camera to back position"_s);
}

TEST_F(HardwareBlocTest, RecordsChoicesAndTheSpeakerMute)
{
    bloc.add(event::SetSelectedAudioOutput{speaker(u"Desk"_s)});
    EXPECT_EQ(lastRecord(LogEventType::selectedAudioOutput),
              u"Audio output changed from none to Desk"_s);
    bloc.add(event::SetSelectedVideoInput{camera(u"Cam"_s)});
    EXPECT_EQ(lastRecord(LogEventType::selectedVideoInput),
              u"Video input changed from none to Cam"_s);
    bloc.add(event::ToggleAudioOutputMute{true});
    EXPECT_TRUE(bloc.state().isAudioOutputMuted);
    EXPECT_EQ(lastRecord(LogEventType::audioOutputMute), u"Audio output muted successfully."_s);
    bloc.add(event::ToggleAudioOutputMute{false});
    EXPECT_EQ(lastRecord(LogEventType::audioOutputMute), u"Audio output unmuted successfully."_s);
    EXPECT_EQ(bloc.state().selectedAudioOutput, speaker(u"Desk"_s));
}

} // namespace
} // namespace kelvara::room
