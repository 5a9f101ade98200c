/*
 * Checks the value types behind alerts, hardware events and the application state: what makes two
 * of them equal, and the exact text that toText gives. Events are wrapped in their variant type
 * before comparing, so both the kind of event and its contents count. The expected texts are
 * literal, so renaming a field or reordering it in the output fails here.
 */
#include "features/meeting_session/domain/values/alerts_values.h"
#include "models/common/app_state.h"
#include "models/devices/hardware_bloc_event.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kelvara;
using namespace kelvara::models;

namespace {

TEST(AlertsValues, TheStartingStateDrawsNothingNew)
{
    // A fresh state already counts as seen and has no alerts.
    EXPECT_EQ(AlertsBlocState{}, (AlertsBlocState{true, {}}));
    EXPECT_EQ(toText(AlertsBlocState{true, {AlertEntity{AlertType::raiseHand, 5, u"Ann"_s, {}}}}),
              u"AlertsBlocState(seen: true, alerts: [AlertEntity(alertType: AlertType.raiseHand, "
              u"timestamp: 5, displayedName: Ann, avatarUrl: )])"_s);
    EXPECT_EQ(toText(AlertsBlocEvent{alerts_event::SeenAlerts{}}),
              u"AlertsBlocEvent.seenAlerts()"_s);
}

TEST(HardwareValues, DevicesCompareByValueAndTracksByIdentity)
{
    const platform::media::MediaDevice speaker{
        u"1"_s, u"Speaker"_s, platform::media::kAudioOutputKind, {}};
    EXPECT_EQ(HardwareBlocEvent(hardware_event::SetSelectedAudioOutput{speaker}),
              HardwareBlocEvent(hardware_event::SetSelectedAudioOutput{speaker}));
    // Both events carry the same speaker, so only their kind tells them apart.
    EXPECT_NE(HardwareBlocEvent(hardware_event::SetSelectedAudioOutput{speaker}),
              HardwareBlocEvent(hardware_event::SetSelectedAudioInput{speaker}));
    // The pointers lead to no real track; they just give two different addresses. The deleter does
    // nothing because there is no object to destroy, and nothing here may dereference them.
    const auto track = std::shared_ptr<platform::media::LocalTrack>(
        reinterpret_cast<platform::media::LocalTrack *>(0x10), [](auto *) {});
    const auto other = std::shared_ptr<platform::media::LocalTrack>(
        reinterpret_cast<platform::media::LocalTrack *>(0x20), [](auto *) {});
    EXPECT_EQ(hardware_event::SwitchCamera{Handle(track)},
              hardware_event::SwitchCamera{Handle(track)});
    EXPECT_NE(hardware_event::SwitchCamera{Handle(track)},
              hardware_event::SwitchCamera{Handle(other)});
    EXPECT_EQ(toText(HardwareBlocEvent{hardware_event::ListenDeviceChange{}}),
              u"HardwareBlocEvent.listenDeviceChange()"_s);
}

TEST(AppStateValue, AllValuesAreEqual)
{
    EXPECT_EQ(AppState{}, AppState{});
    // Equal values must hash alike, or lookups in hashed containers would miss them.
    EXPECT_EQ(qHash(AppState{}), qHash(AppState{}));
    EXPECT_EQ(toText(AppState{}), u"AppState()"_s);
}

} // namespace
