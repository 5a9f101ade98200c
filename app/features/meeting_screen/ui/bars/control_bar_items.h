#pragma once

#include "base/values/value_macros.h"

#include <QList>

namespace kelvara::room {

// The optional items of the control bar's centre; those with the highest priority stay when
// the bar is narrow.
enum class ControlBarItemKind {
    callModerator,
    screenShare,
    reactions,
    participants,
    chat,
    handRise,
    meetingManage
};
KELVARA_ENUM_AS(ControlBarItemKind, "RoomMenuActions", callModerator, screenShare, reactions,
                participants, chat, handRise, meetingManage);

[[nodiscard]] int priorityOf(ControlBarItemKind kind);

// What the centre shows, left to right.
enum class ControlBarItem {
    callModerator,
    handRise,
    reactions,
    separator,
    screenShare,
    participants,
    chat,
    broadcastStatus,
    startRecording,
    recordingIndicator,
    meetingManage,
    moreOptions
};

struct ControlBarInputs {
    int centreWidth = 0;
    int gap = 8;
    bool moderator = false;
    bool webinar = false;
    bool allOnScreen = false;
    bool broadcastEnabled = false;
    bool recording = false;
    bool recordStartKnown = false;
    bool inSubRoom = false;
    bool subRoomsStarted = false;
    bool sharingFlag = true;
    bool chatFlag = true;
    bool recordingFlag = true;
};

// Widths the centre lays its items out with.
inline constexpr int kControlBarSlot = 56;
inline constexpr int kRecordingIndicatorWidth = 204;
inline constexpr int kBroadcastStatusWidth = 200;
inline constexpr int kSeparatorWidth = 1;
// Below this centre width the recording indicator is the icon button.
inline constexpr int kCompactRecordingBelow = 900;

// The items of the centre in their order. Those shown whatever the width are paid for first,
// so the optional ones that are left never push the row past the centre.
[[nodiscard]] QList<ControlBarItem> controlBarItems(const ControlBarInputs &in);
// The optional items the room and the user call for that did not fit, in the bar's order: the
// more-options menu lists them, so that a narrow bar hides no feature.
[[nodiscard]] QList<ControlBarItem> overflowItems(const ControlBarInputs &in);

} // namespace kelvara::room
