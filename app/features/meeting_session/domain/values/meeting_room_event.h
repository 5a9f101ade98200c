/*
 * Plain value structs, one per event, are gathered into the closed std::variant MeetingRoomEvent,
 * so that a handler picks its work by the alternative held. A macro line after each struct names
 * its fields, and for those in meeting_room_event also a shared family name and an event name of
 * their own. The structs carry data and check nothing, so ranges and empty strings are left for
 * the handling side to judge. A new event takes three steps: the struct, its macro line and its
 * entry in the variant. Started stands first in the variant, which makes it the alternative a
 * default-constructed MeetingRoomEvent holds.
 */
#pragma once

#include "base/values/fields.h"
#include "core/settings/app_config_enums.h"
#include "features/meeting_session/domain/values/in_meeting_values.h"
#include "models/records/room_enums.h"
#include "models/records/room_records.h"
#include "models/room/room_results.h"
#include "platform/media/media_device.h"

#include <QString>

#include <optional>
#include <variant>

// Events of the in-meeting holder, in the order it registers their handlers.
namespace kelvara::models {

namespace meeting_room_event {

// The room the pre-join screen connected.
struct Started {
    MeetingRoomHandle room;
};
// The arguments after the event name repeat the struct's fields in declaration order. A field
// added to a struct has to be added here as well, or the macro does not see it.
KELVARA_CASE(Started, "MeetingRoomEvent", "started", room);

// No drawer closes the open one.
struct OpenDrawer {
    // The models:: qualifier is needed: inside this struct a bare OpenDrawer would name the event
    // itself and not the drawer value.
    std::optional<models::OpenDrawer> drawer;
    int tabIndex = 0;
};
KELVARA_CASE(OpenDrawer, "MeetingRoomEvent", "openDrawer", drawer, tabIndex);

struct StartMicrophoneService {};
KELVARA_CASE(StartMicrophoneService, "MeetingRoomEvent", "startMicrophoneService");
struct MuteAll {};
KELVARA_CASE(MuteAll, "MeetingRoomEvent", "muteAll");

// The Set events carry the wanted end state, so sending the same one twice asks for the same
// result. Their value defaults to false, so a default-built event asks for the permission or the
// waiting room to be off.
struct SetUsersCanShareAudio {
    bool value = false;
};
KELVARA_CASE(SetUsersCanShareAudio, "MeetingRoomEvent", "setUsersCanShareAudio", value);
struct SetUsersCanShareVideo {
    bool value = false;
};
KELVARA_CASE(SetUsersCanShareVideo, "MeetingRoomEvent", "setUsersCanShareVideo", value);
struct SetUsersCanShareScreen {
    bool value = false;
};
KELVARA_CASE(SetUsersCanShareScreen, "MeetingRoomEvent", "setUsersCanShareScreen", value);
struct SetWaitingRoom {
    bool value = false;
};
KELVARA_CASE(SetWaitingRoom, "MeetingRoomEvent", "setWaitingRoom", value);

// The Toggle events without fields carry no wanted state. What they lead to depends on the state
// found when they are handled, so two in a row do not mean the same as one.
struct ToggleChatOverlay {};
KELVARA_CASE(ToggleChatOverlay, "MeetingRoomEvent", "toggleChatOverlay");
struct ToggleOnTheGo {};
KELVARA_CASE(ToggleOnTheGo, "MeetingRoomEvent", "toggleOnTheGo");
struct HideSharePanel {};
KELVARA_CASE(HideSharePanel, "MeetingRoomEvent", "hideSharePanel");
struct ToggleEmojiPanel {};
KELVARA_CASE(ToggleEmojiPanel, "MeetingRoomEvent", "toggleEmojiPanel");
struct ToggleRaiseHand {};
KELVARA_CASE(ToggleRaiseHand, "MeetingRoomEvent", "toggleRaiseHand");

struct SelectAudioInput {
    platform::media::MediaDevice device;
};
KELVARA_CASE(SelectAudioInput, "MeetingRoomEvent", "selectAudioInput", device);

// Unlike the other toggles this one carries a setting, the output quality, which is p720 when the
// sender names none.
struct ToggleCamera {
    core::VideoOutputQuality quality = core::VideoOutputQuality::p720;
};
KELVARA_CASE(ToggleCamera, "MeetingRoomEvent", "toggleCamera", quality);

// A single request is answered by the identity of the participant who asked. The string is empty
// by default, so the sender has to fill it in.
struct RejectJoinRequest {
    QString identity;
};
KELVARA_CASE(RejectJoinRequest, "MeetingRoomEvent", "rejectJoinRequest", identity);
struct AcceptJoinRequest {
    QString identity;
};
KELVARA_CASE(AcceptJoinRequest, "MeetingRoomEvent", "acceptJoinRequest", identity);
// Carries no list of identities, so which requests are meant is settled when the event is handled
// and not when it is sent.
struct AcceptAllJoinRequests {};
KELVARA_CASE(AcceptAllJoinRequests, "MeetingRoomEvent", "acceptAllJoinRequests");

struct SelectParticipantFilter {
    ParticipantFilter filter = ParticipantFilter::active;
};
KELVARA_CASE(SelectParticipantFilter, "MeetingRoomEvent", "selectParticipantFilter", filter);

// The flag defaults to true here, the opposite of the bool fields in the other events: a
// default-built event shows the controls.
struct SetControlsVisible {
    bool visible = true;
};
KELVARA_CASE(SetControlsVisible, "MeetingRoomEvent", "setControlsVisible", visible);

// No track leaves full screen.
struct SetFullScreenTrack {
    std::optional<ParticipantTrack> track;
};
KELVARA_CASE(SetFullScreenTrack, "MeetingRoomEvent", "setFullScreenTrack", track);

struct SendReaction {
    RoomReactionEntity reaction;
};
KELVARA_CASE(SendReaction, "MeetingRoomEvent", "sendReaction", reaction);

struct MoveToSubRoom {
    QString subRoomId;
};
KELVARA_CASE(MoveToSubRoom, "MeetingRoomEvent", "moveToSubRoom", subRoomId);

struct AcceptSubRoomInvite {};
KELVARA_CASE(AcceptSubRoomInvite, "MeetingRoomEvent", "acceptSubRoomInvite");
struct RejectSubRoomInvite {};
KELVARA_CASE(RejectSubRoomInvite, "MeetingRoomEvent", "rejectSubRoomInvite");
struct MoveToCommonRoom {};
KELVARA_CASE(MoveToCommonRoom, "MeetingRoomEvent", "moveToCommonRoom");
struct CallModerator {};
KELVARA_CASE(CallModerator, "MeetingRoomEvent", "callModerator");

struct SearchParticipants {
    QString text;
};
KELVARA_CASE(SearchParticipants, "MeetingRoomEvent", "searchParticipants", text);

struct SetVisibleParticipantCount {
    // A signed int with no lower bound in the type; zero is the default and a negative number is
    // not ruled out here.
    int count = 0;
};
KELVARA_CASE(SetVisibleParticipantCount, "MeetingRoomEvent", "setVisibleParticipantCount", count);

struct StartRecording {};
KELVARA_CASE(StartRecording, "MeetingRoomEvent", "startRecording");
struct StopRecording {};
KELVARA_CASE(StopRecording, "MeetingRoomEvent", "stopRecording");
// Start and stop name the wanted result, while toggle leaves the direction to the state at
// handling time. The broadcast events further down are split in the same way.
struct ToggleRecording {};
KELVARA_CASE(ToggleRecording, "MeetingRoomEvent", "toggleRecording");

} // namespace meeting_room_event

// Switching the meeting between free and signed-in users only; with guests present the switch
// waits for a confirmation unless confirmIfGuests is false.
struct RoomPrivacyChangeEvent {
    // This flag and privacy are independent fields: setting one does not change the other, so a
    // sender has to fill in both consistently.
    bool authorisedOnly = false;
    RoomPrivacy privacy = RoomPrivacy::unspecified;
    bool confirmIfGuests = false;
};
// Declared with its fields alone, without the family and event names the other alternatives get,
// and placed directly in models, which is why the variant lists it without the meeting_room_event
// prefix.
KELVARA_FIELDS(RoomPrivacyChangeEvent, authorisedOnly, privacy, confirmIfGuests);

namespace meeting_room_event {

struct ToggleBroadcast {};
KELVARA_CASE(ToggleBroadcast, "MeetingRoomEvent", "toggleBroadcast");
struct StartBroadcast {};
KELVARA_CASE(StartBroadcast, "MeetingRoomEvent", "startBroadcast");
struct StopBroadcast {};
KELVARA_CASE(StopBroadcast, "MeetingRoomEvent", "stopBroadcast");

} // namespace meeting_room_event

using MeetingRoomEvent = std::variant<
    meeting_room_event::Started, meeting_room_event::OpenDrawer,
    meeting_room_event::StartMicrophoneService, meeting_room_event::MuteAll,
    meeting_room_event::SetUsersCanShareAudio, meeting_room_event::SetUsersCanShareVideo,
    meeting_room_event::SetUsersCanShareScreen, meeting_room_event::SetWaitingRoom,
    meeting_room_event::ToggleChatOverlay, meeting_room_event::ToggleOnTheGo,
    meeting_room_event::HideSharePanel, meeting_room_event::ToggleEmojiPanel,
    meeting_room_event::ToggleRaiseHand, meeting_room_event::SelectAudioInput,
    meeting_room_event::ToggleCamera, meeting_room_event::RejectJoinRequest,
    meeting_room_event::AcceptJoinRequest, meeting_room_event::AcceptAllJoinRequests,
    meeting_room_event::SelectParticipantFilter, meeting_room_event::SetControlsVisible,
    meeting_room_event::SetFullScreenTrack, meeting_room_event::SendReaction,
    meeting_room_event::MoveToSubRoom, meeting_room_event::AcceptSubRoomInvite,
    meeting_room_event::RejectSubRoomInvite, meeting_room_event::MoveToCommonRoom,
    meeting_room_event::CallModerator, meeting_room_event::SearchParticipants,
    meeting_room_event::SetVisibleParticipantCount, meeting_room_event::StartRecording,
    meeting_room_event::StopRecording, meeting_room_event::ToggleRecording, RoomPrivacyChangeEvent,
    meeting_room_event::ToggleBroadcast, meeting_room_event::StartBroadcast,
    meeting_room_event::StopBroadcast>;

} // namespace kelvara::models
