/*
 * Pins down how the control bar's items are split between the row and the overflow for a given
 * width, gap and room state. The first test compares exact rows, the second checks that the row
 * and overflowItems complement each other, and the third measures the rows over a range of window
 * widths. The measuring is done by widthOf, which adds up the items on its own from the shared
 * width constants.
 */
#include "features/meeting_screen/ui/bars/control_bar_items.h"

#include <gtest/gtest.h>

namespace kelvara::room {
namespace {

using Item = ControlBarItem;

// Adds one gap after each item and takes the last one back, so three plain slots measure 3 *
// kControlBarSlot + 2 * gap. An empty list would give -gap. The recording indicator is the one
// item whose width depends on the centre: below kCompactRecordingBelow it takes a plain slot, and
// from that value up its full width.
int widthOf(const QList<Item> &items, const ControlBarInputs &in)
{
    int total = 0;
    for (const Item item : items) {
        const int w = item == Item::separator         ? kSeparatorWidth
                      : item == Item::broadcastStatus ? kBroadcastStatusWidth
                      : item == Item::recordingIndicator
                          ? (in.centreWidth < kCompactRecordingBelow ? kControlBarSlot
                                                                     : kRecordingIndicatorWidth)
                          : kControlBarSlot;
        total += w + in.gap;
    }
    return total - in.gap;
}

TEST(ControlBarItems, TheHighestPrioritiesStayAndTheRowNeverOutgrowsTheCentre)
{
    struct Case {
        const char *name;
        ControlBarInputs in;
        QList<Item> expected;
    };
    // The cases below are copies of this one with a few fields changed, so a difference between
    // the expected rows comes from those fields. Fields not named here keep their defaults.
    const ControlBarInputs wideModerator{
        .centreWidth = 1200, .gap = 12, .moderator = true, .allOnScreen = true};
    ControlBarInputs narrowModerator = wideModerator;
    narrowModerator.centreWidth = 300;
    narrowModerator.gap = 8;
    ControlBarInputs broadcast = wideModerator;
    broadcast.broadcastEnabled = true;
    // Leaves moderator and allOnScreen unset. With a recording running, this user gets neither the
    // start button nor the indicator; the next case sets moderator alone, which brings in the
    // indicator and the manage item.
    ControlBarInputs webinarListenerRecording{.centreWidth = 1200,
                                              .gap = 12,
                                              .webinar = true,
                                              .recording = true,
                                              .recordStartKnown = true};
    ControlBarInputs webinarModeratorRecording = webinarListenerRecording;
    webinarModeratorRecording.moderator = true;
    ControlBarInputs subRoomParticipant{.centreWidth = 1200,
                                        .gap = 12,
                                        .allOnScreen = true,
                                        .inSubRoom = true,
                                        .subRoomsStarted = true};
    // These three flags take away screenShare, chat and startRecording. The wide moderator leaves
    // them at their defaults and gets all three items.
    ControlBarInputs flagsOff = wideModerator;
    flagsOff.sharingFlag = flagsOff.chatFlag = flagsOff.recordingFlag = false;
    // Even a width of zero keeps three items, the same ones as at 300, so the row has a minimum
    // that does not depend on the space available.
    ControlBarInputs noRoom = wideModerator;
    noRoom.centreWidth = 0;

    const Case cases[] = {
        {"wide moderator",
         wideModerator,
         {Item::handRise, Item::reactions, Item::separator, Item::screenShare, Item::participants,
          Item::chat, Item::startRecording, Item::meetingManage, Item::moreOptions}},
        {"narrow centre keeps only what is always shown",
         narrowModerator,
         {Item::startRecording, Item::meetingManage, Item::moreOptions}},
        {"broadcast: no reactions, no manage",
         broadcast,
         {Item::handRise, Item::separator, Item::screenShare, Item::participants, Item::chat,
          Item::broadcastStatus, Item::startRecording, Item::moreOptions}},
        {"webinar listener sees no recording",
         webinarListenerRecording,
         {Item::handRise, Item::separator, Item::screenShare, Item::participants, Item::chat,
          Item::moreOptions}},
        {"webinar moderator sees the indicator",
         webinarModeratorRecording,
         {Item::handRise, Item::separator, Item::screenShare, Item::participants, Item::chat,
          Item::recordingIndicator, Item::meetingManage, Item::moreOptions}},
        {"sub-room participant calls a moderator",
         subRoomParticipant,
         {Item::callModerator, Item::handRise, Item::reactions, Item::separator, Item::screenShare,
          Item::participants, Item::chat, Item::startRecording, Item::moreOptions}},
        {"flags off",
         flagsOff,
         {Item::handRise, Item::reactions, Item::separator, Item::participants, Item::meetingManage,
          Item::moreOptions}},
        {"no room at all", noRoom, {Item::startRecording, Item::meetingManage, Item::moreOptions}},
    };
    for (const Case &c : cases) {
        // Adds the case name to a failure message; the loop goes on after a failed EXPECT, so one
        // run reports each broken case.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(controlBarItems(c.in), c.expected);
    }
}

TEST(ControlBarItems, WhatDoesNotFitIsLeftForMoreOptionsOnce)
{
    const ControlBarInputs narrow{
        .centreWidth = 300, .gap = 8, .moderator = true, .allOnScreen = true};
    // The wide moderator's row has nine entries. At 300 three remain in the row and five are
    // listed here; the ninth, the separator, is dropped from both because it is no action to offer
    // in a menu.
    EXPECT_EQ(overflowItems(narrow),
              (QList<Item>{Item::handRise, Item::reactions, Item::screenShare, Item::participants,
                           Item::chat}));
    ControlBarInputs wide = narrow;
    wide.centreWidth = 1200;
    EXPECT_TRUE(overflowItems(wide).isEmpty());
    // Differs from narrow only in allOnScreen and chatFlag: clearing the first removes reactions,
    // clearing the second removes chat. Neither may reappear in the overflow as if it had merely
    // run out of space.
    ControlBarInputs webinar = narrow;
    webinar.allOnScreen = false;
    webinar.chatFlag = false;
    EXPECT_EQ(overflowItems(webinar),
              (QList<Item>{Item::handRise, Item::screenShare, Item::participants}))
        << "what the room does not call for is nowhere";

    // At every width, each optional item the room calls for is in exactly one place.
    const QList<Item> optional{Item::handRise, Item::reactions, Item::screenShare,
                               Item::participants, Item::chat};
    // The two contains results must differ, which fails both when an item is in the two lists and
    // when it is in neither. The gap stays at 8 throughout, so only the width varies.
    for (int centre = 0; centre <= 1400; centre += 20) {
        ControlBarInputs in = narrow;
        in.centreWidth = centre;
        const QList<Item> shown = controlBarItems(in);
        const QList<Item> left = overflowItems(in);
        for (const Item item : optional)
            EXPECT_NE(shown.contains(item), left.contains(item)) << centre << " " << int(item);
    }
}

TEST(ControlBarItems, NothingOverflowsFromEightHundredPixelsUp)
{
    // What is asserted is that the row fits its centre, so an item left out to make it fit does
    // not fail this test.
    for (int bar = 800; bar <= 1920; bar += 10) {
        for (const bool moderator : {false, true})
            for (const bool recording : {false, true})
                for (const bool broadcast : {false, true}) {
                    // The wider gap makes the centre shrink for a moment as the bar grows: a bar
                    // of 990 leaves 532, while 1000 leaves 526. Stepping by 10 covers both sides
                    // of that change.
                    const int gap = bar >= 1000 ? 12 : 8;
                    // What the sides take: padding, invite, camera and microphone with their
                    // chevrons, Leave.
                    const ControlBarInputs in{.centreWidth = bar - 64 - 4 * gap - 52 - 2 * 85 - 140,
                                              .gap = gap,
                                              .moderator = moderator,
                                              .allOnScreen = true,
                                              .broadcastEnabled = broadcast,
                                              .recording = recording,
                                              .recordStartKnown = recording};
                    const QList<Item> items = controlBarItems(in);
                    EXPECT_LE(widthOf(items, in), in.centreWidth)
                        << bar << " moderator " << moderator << " recording " << recording
                        << " broadcast " << broadcast;
                }
    }
}

} // namespace
} // namespace kelvara::room
