/*
 * Decides which items the centre of the control bar shows for a given width and meeting state, and
 * which are left over for the menu. The fixed items are charged against the width first, the rest
 * is cut into equal places, and the kinds with the highest priority get them. Both public list
 * functions run this same calculation on their inputs and hold no state, so for equal inputs a
 * wanted item lands in exactly one of the two lists.
 */
#include "features/meeting_screen/ui/bars/control_bar_items.h"

#include <algorithm>
#include <array>

namespace kelvara::room {
namespace {

using Kind = ControlBarItemKind;

constexpr std::array kKinds{Kind::callModerator, Kind::screenShare, Kind::reactions,
                            Kind::participants,  Kind::chat,        Kind::handRise,
                            Kind::meetingManage};

// Kinds taking their place whatever the width is; one of the inline places too for
// meetingManage.
QList<ControlBarItem> fixedItems(const ControlBarInputs &in)
{
    // Starting a recording and its indicator exclude each other, and a webinar shows either to
    // moderators only. While a recording runs with its start unknown, neither appears.
    QList<ControlBarItem> items;
    if (in.broadcastEnabled)
        items.append(ControlBarItem::broadcastStatus);
    if (in.recordingFlag && !in.recording && (in.moderator || !in.webinar))
        items.append(ControlBarItem::startRecording);
    if (in.recording && in.recordStartKnown && (in.moderator || !in.webinar))
        items.append(ControlBarItem::recordingIndicator);
    if (in.moderator && !in.broadcastEnabled)
        items.append(ControlBarItem::meetingManage);
    items.append(ControlBarItem::moreOptions);
    return items;
}

int widthOf(ControlBarItem item, const ControlBarInputs &in)
{
    switch (item) {
    case ControlBarItem::separator:
        return kSeparatorWidth;
    case ControlBarItem::broadcastStatus:
        return kBroadcastStatusWidth;
    case ControlBarItem::recordingIndicator:
        // A centre of 899 pays 56 for the indicator, one of 900 pays 204.
        return in.centreWidth < kCompactRecordingBelow ? kControlBarSlot : kRecordingIndicatorWidth;
    default:
        return kControlBarSlot;
    }
}

QList<Kind> inlineKinds(int room, int gap)
{
    // One place fewer than fits is handed out: with a gap of 8, a room of 463 gives 463 / 64 = 7,
    // so 6 kinds. The clamp covers a room that the fixed items have already used up.
    const int fit = std::max(0, room / (kControlBarSlot + gap) - 1);
    std::array sorted = kKinds;
    // Priorities ascend here and are read from the back: 3 places go to participants, chat and
    // screenShare, wanted or not.
    std::ranges::stable_sort(sorted, {}, priorityOf);
    QList<Kind> kept;
    for (auto it = sorted.rbegin(); it != sorted.rend() && kept.size() < fit; ++it)
        kept.append(*it);
    return kept;
}

} // namespace

int priorityOf(ControlBarItemKind kind)
{
    switch (kind) {
    case Kind::callModerator:
        return 1;
    case Kind::meetingManage:
        return 2;
    case Kind::reactions:
        return 3;
    case Kind::handRise:
        return 4;
    case Kind::screenShare:
        return 5;
    case Kind::chat:
        return 6;
    case Kind::participants:
        return 7;
    }
    return 0;
}

namespace {

QList<Kind> keptKinds(const ControlBarInputs &in, const QList<ControlBarItem> &fixed)
{
    // A centre of 600 with a gap of 8, startRecording and moreOptions leaves 600 - 2 * 64 - 9 =
    // 463. The separator is paid for even when it is not shown.
    int room = in.centreWidth;
    for (const ControlBarItem item : fixed)
        room -= widthOf(item, in) + in.gap;
    room -= kSeparatorWidth + in.gap;
    return inlineKinds(room, in.gap);
}

// The optional items the room and the user call for, in the bar's order, with the kind each
// takes its place as.
QList<std::pair<Kind, ControlBarItem>> wantedItems(const ControlBarInputs &in)
{
    QList<std::pair<Kind, ControlBarItem>> wanted;
    if (in.inSubRoom && in.subRoomsStarted && !in.moderator)
        wanted.append({Kind::callModerator, ControlBarItem::callModerator});
    wanted.append({Kind::handRise, ControlBarItem::handRise});
    if (in.allOnScreen && !in.broadcastEnabled)
        wanted.append({Kind::reactions, ControlBarItem::reactions});
    if (in.sharingFlag)
        wanted.append({Kind::screenShare, ControlBarItem::screenShare});
    wanted.append({Kind::participants, ControlBarItem::participants});
    if (in.chatFlag)
        wanted.append({Kind::chat, ControlBarItem::chat});
    return wanted;
}

} // namespace

QList<ControlBarItem> controlBarItems(const ControlBarInputs &in)
{
    const QList<ControlBarItem> fixed = fixedItems(in);
    const QList<Kind> kept = keptKinds(in, fixed);
    const auto shown = [&](Kind kind) { return kept.contains(kind); };

    QList<ControlBarItem> items;
    // The comparison below leans on the declaration order of ControlBarItem. Participants are
    // always wanted, so the check is reached even with sharing and chat off.
    bool separated = false;
    for (const auto &[kind, item] : wantedItems(in)) {
        // The separator ends the group of hand, reactions and moderator call whenever one of
        // their kinds is inline, shown or not.
        if (!separated && item >= ControlBarItem::screenShare) {
            separated = true;
            if (shown(Kind::reactions) || shown(Kind::callModerator) || shown(Kind::handRise))
                items.append(ControlBarItem::separator);
        }
        if (shown(kind))
            items.append(item);
    }
    return items + fixed;
}

QList<ControlBarItem> overflowItems(const ControlBarInputs &in)
{
    const QList<Kind> kept = keptKinds(in, fixedItems(in));
    QList<ControlBarItem> left;
    for (const auto &[kind, item] : wantedItems(in))
        if (!kept.contains(kind))
            left.append(item);
    return left;
}

} // namespace kelvara::room
