// Which moderation a panel row offers and what each media button says and does.
#include "features/participants/domain/participant_row_controls.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

// Feeds plain facts about a row to the functions that choose its controls and compares the buttons
// that come back, with no widget or meeting involved. The cases start from a moderator looking at
// a listener and switch single facts on or off, so a failure points at the fact that matters.
// Together they fix three choices: who may be moderated, which icon, tooltip and action a media
// button gets, and whether a raised hand shows as an icon or as an offer of the floor. The texts
// of the tooltips are checked last, apart from that choice.
const QString kIcons = u"assets/new_icons/size24/"_s;

// A moderator (not the owner) looking at a plain participant's row.
ParticipantRowFacts moderatorSeesListener()
{
    // The facts not named keep their defaults. The cases rely on those meaning no: not our own
    // row, no rights, nothing switched on, not a webinar.
    return {.localIsModerator = true};
}

// Rank decides: the owner may moderate a moderator, a moderator may not moderate an equal, and
// nobody moderates the owner. Two facts override rank: our own row and a running broadcast, which
// stops even the owner.
TEST(ParticipantRowControls, WhoMayBeModerated)
{
    struct Case {
        const char *name;
        ParticipantRowFacts facts;
        bool canModerate;
    };
    const Case cases[] = {
        {"moderator on a participant", moderatorSeesListener(), true},
        {"moderator on another moderator",
         {.localIsModerator = true, .targetIsModerator = true},
         false},
        {"owner on a moderator", {.localIsOwner = true, .targetIsModerator = true}, true},
        {"anyone on the owner",
         {.targetIsOwner = true, .localIsOwner = false, .localIsModerator = true},
         false},
        {"the owner's own row",
         {.ownRow = true, .targetIsOwner = true, .localIsOwner = true},
         false},
        {"a broadcast", {.localIsOwner = true, .broadcastEnabled = true}, false},
        {"a participant on a participant", {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(canModerateParticipant(c.facts), c.canModerate);
        // The row's controls repeat the answer of the separate function, so a row cannot offer a
        // menu that the rule refuses.
        EXPECT_EQ(participantRowControls(c.facts).canModerate, c.canModerate);
    }
}

// The cases form a ladder: our own row is settled first, then sources that are on, then the
// webinar's rights, and what is left shows an icon without an action. A moderator's own row
// without rights shows why the order counts: it gets the blocked icon and no button to grant
// itself the right.
TEST(ParticipantRowControls, MicrophoneAndCameraButtonsFollowTheFirstMatchingCase)
{
    struct Case {
        const char *name;
        ParticipantRowFacts facts;
        // An expected button given by its icon alone keeps RowButton's default tooltip and action,
        // so the comparison also requires that the row adds neither.
        RowButton microphone, camera;
    };
    auto own = ParticipantRowFacts{.ownRow = true, .holdsAudio = true, .holdsVideo = true};
    auto ownOn = own;
    ownOn.microphoneOn = ownOn.cameraOn = true;
    auto webinar = moderatorSeesListener();
    webinar.webinar = true;
    auto webinarSpeaker = webinar;
    // Rights held but sources off: the icon is the slashed one and the action takes the right
    // away. The same row without rights shows the blocked icon and offers to grant it.
    webinarSpeaker.holdsAudio = webinarSpeaker.holdsVideo = true;
    auto sourcesOn = moderatorSeesListener();
    // The camera is on although holdsVideo stays false. The expected button still switches it off,
    // so for a live source the moderator's button does not depend on the right.
    sourcesOn.holdsAudio = sourcesOn.microphoneOn = sourcesOn.cameraOn = true;
    auto lookingOn = sourcesOn;
    // The same live sources seen by someone without the role: the icons stay and the tooltips and
    // actions go.
    lookingOn.localIsModerator = false;
    const Case cases[] = {
        {"own row, off",
         own,
         {kIcons + u"ic_mic_slash.svg"_s, RowTooltip::enableMicrophone,
          RowAction::switchOwnMicrophone},
         {kIcons + u"ic_video_slash.svg"_s, RowTooltip::enableCamera, RowAction::switchOwnCamera}},
        {"own row, on",
         ownOn,
         {kIcons + u"ic_mic.svg"_s, RowTooltip::disableMicrophone, RowAction::switchOwnMicrophone},
         {kIcons + u"ic_video.svg"_s, RowTooltip::disableCamera, RowAction::switchOwnCamera}},
        {"own row without the rights",
         {.ownRow = true, .localIsModerator = true},
         {kIcons + u"ic_mic_block.svg"_s},
         {kIcons + u"ic_video_block.svg"_s}},
        {"moderator, sources on",
         sourcesOn,
         {kIcons + u"ic_mic.svg"_s, RowTooltip::disableMicrophone, RowAction::muteMicrophone},
         {kIcons + u"ic_video.svg"_s, RowTooltip::disableCamera, RowAction::muteCamera}},
        {"moderator, webinar, without rights",
         webinar,
         {kIcons + u"ic_mic_block.svg"_s, RowTooltip::allowMicrophone,
          RowAction::toggleMicrophoneRight},
         {kIcons + u"ic_video_block.svg"_s, RowTooltip::allowCamera, RowAction::toggleCameraRight}},
        {"moderator, webinar, with rights off",
         webinarSpeaker,
         {kIcons + u"ic_mic_slash.svg"_s, RowTooltip::forbidMicrophone,
          RowAction::toggleMicrophoneRight},
         {kIcons + u"ic_video_slash.svg"_s, RowTooltip::forbidCamera,
          RowAction::toggleCameraRight}},
        {"moderator, other room kinds, sources off",
         moderatorSeesListener(),
         {kIcons + u"ic_mic_block.svg"_s},
         {kIcons + u"ic_video_block.svg"_s}},
        {"participant looking, sources on",
         lookingOn,
         {kIcons + u"ic_mic.svg"_s},
         {kIcons + u"ic_video.svg"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto controls = participantRowControls(c.facts);
        EXPECT_EQ(controls.microphone, c.microphone);
        EXPECT_EQ(controls.camera, c.camera);
    }
}

// The screen share button is optional and exists only while the row is sharing. Its action depends
// on who looks: a moderator stops another's share, we stop our own, and a participant gets the
// icon alone.
TEST(ParticipantRowControls, ScreenShareHandAndGiveTheFloor)
{
    auto sharing = moderatorSeesListener();
    sharing.screenShareOn = true;
    EXPECT_EQ(participantRowControls(sharing).screenShare,
              (RowButton{kIcons + u"ic_display.svg"_s, RowTooltip::stopScreenShare,
                         RowAction::muteScreenShare}));
    auto ownShare = ParticipantRowFacts{.ownRow = true, .screenShareOn = true};
    // value_or stands in a default button when there is none, so a missing button fails the
    // comparison and an empty optional is never read.
    EXPECT_EQ(participantRowControls(ownShare).screenShare.value_or(RowButton{}).action,
              RowAction::stopOwnScreenShare);
    sharing.localIsModerator = false;
    // The icon is checked along with the action, because a missing button replaced by a default
    // one could also come out as having no action.
    EXPECT_EQ(participantRowControls(sharing).screenShare.value_or(RowButton{}).icon,
              kIcons + u"ic_display.svg"_s);
    EXPECT_EQ(participantRowControls(sharing).screenShare.value_or(RowButton{}).action,
              RowAction::none);
    EXPECT_FALSE(participantRowControls(moderatorSeesListener()).screenShare) << "not sharing";

    // A raised hand without the microphone's right in a webinar: the moderator gives the floor,
    // everyone else sees the hand.
    auto hand = moderatorSeesListener();
    // Sam's place is taken by a plain listener here: webinar, hand raised, no audio right. These
    // three facts and a moderator looking on are what the offer of the floor needs.
    hand.webinar = hand.handRaised = true;
    auto controls = participantRowControls(hand);
    EXPECT_TRUE(controls.giveTheFloor);
    EXPECT_FALSE(controls.handIcon);
    hand.localIsModerator = false;
    controls = participantRowControls(hand);
    EXPECT_FALSE(controls.giveTheFloor);
    EXPECT_TRUE(controls.handIcon);
    hand.localIsModerator = true;
    // With the right already granted there is no floor to give, so the hand returns as a plain
    // icon even for a moderator.
    hand.holdsAudio = true;
    controls = participantRowControls(hand);
    EXPECT_FALSE(controls.giveTheFloor) << "already has the right";
    EXPECT_TRUE(controls.handIcon);
    // The right is taken away again so that the room kind is the one fact that rules out the
    // offer.
    hand.webinar = false;
    hand.holdsAudio = false;
    EXPECT_TRUE(participantRowControls(hand).handIcon) << "no floor to give outside webinars";
}

// A sample from each language, not the full table. The line break inside two of the texts belongs
// to the text, so it has to match as well.
TEST(ParticipantRowControls, TooltipTextsInBothLanguages)
{
    // QString() equals an empty string in Qt, so this asks for no text and does not tell null from
    // empty.
    EXPECT_EQ(rowTooltipText(RowTooltip::none, Language::en), QString());
    EXPECT_EQ(rowTooltipText(RowTooltip::allowMicrophone, Language::en),
              u"Allow to turn on\nmicrophone"_s);
    EXPECT_EQ(rowTooltipText(RowTooltip::allowCamera, Language::ru),
              u"Разрешить включить\nкамеру"_s);
    EXPECT_EQ(rowTooltipText(RowTooltip::stopScreenShare, Language::ru),
              u"Отключить демонстрацию экрана"_s);
    EXPECT_EQ(rowTooltipText(RowTooltip::forbidCamera, Language::en), u"Forbid camera"_s);
}

} // namespace
} // namespace kelvara::room
