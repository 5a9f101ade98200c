/*
 * Turns the plain facts about one participant into what that person's row offers.
 * participantRowControls first settles whether the local user may moderate, then passes that
 * answer to the button builders, which choose an icon, a tooltip and an action. Nothing is stored
 * between calls, so equal facts give equal controls. Tooltips stay enum values until
 * rowTooltipText looks them up for a language.
 */
#include "features/participants/domain/participant_row_controls.h"

#include "core/texts/texts_table.h"
#include "features/participants/domain/participants_texts.h"

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

const QString kIcons = u"assets/new_icons/size24/"_s;

QString microphoneIcon(const ParticipantRowFacts &f)
{
    // A running microphone decides the icon whatever the right says; only when it is off does the
    // right choose between the slashed and the blocked picture.
    if (f.microphoneOn)
        return kIcons + u"ic_mic.svg"_s;
    return kIcons + (f.holdsAudio ? u"ic_mic_slash.svg"_s : u"ic_mic_block.svg"_s);
}

QString cameraIcon(const ParticipantRowFacts &f)
{
    if (f.cameraOn)
        return kIcons + u"ic_video.svg"_s;
    return kIcons + (f.holdsVideo ? u"ic_video_slash.svg"_s : u"ic_video_block.svg"_s);
}

RowButton microphoneButton(const ParticipantRowFacts &f, bool canModerate)
{
    // Starts with no tooltip and no action, which means disabled, and stays so unless a branch
    // below applies. That is the case for an own row without the audio right, or for another
    // person's silent microphone outside a webinar.
    RowButton button{microphoneIcon(f)};
    if (f.ownRow) {
        if (f.holdsAudio)
            button = {button.icon,
                      f.microphoneOn ? RowTooltip::disableMicrophone : RowTooltip::enableMicrophone,
                      RowAction::switchOwnMicrophone};
    } else if (canModerate && f.microphoneOn) {
        // Muting comes before the right: in a webinar a moderator first turns a live microphone
        // off, and only then does the same button offer to forbid it.
        button = {button.icon, RowTooltip::disableMicrophone, RowAction::muteMicrophone};
    } else if (canModerate && f.webinar) {
        button = {button.icon,
                  f.holdsAudio ? RowTooltip::forbidMicrophone : RowTooltip::allowMicrophone,
                  RowAction::toggleMicrophoneRight};
    }
    return button;
}

RowButton cameraButton(const ParticipantRowFacts &f, bool canModerate)
{
    RowButton button{cameraIcon(f)};
    if (f.ownRow) {
        if (f.holdsVideo)
            button = {button.icon,
                      f.cameraOn ? RowTooltip::disableCamera : RowTooltip::enableCamera,
                      RowAction::switchOwnCamera};
    } else if (canModerate && f.cameraOn) {
        button = {button.icon, RowTooltip::disableCamera, RowAction::muteCamera};
    } else if (canModerate && f.webinar) {
        button = {button.icon, f.holdsVideo ? RowTooltip::forbidCamera : RowTooltip::allowCamera,
                  RowAction::toggleCameraRight};
    }
    return button;
}

RowButton screenShareButton(const ParticipantRowFacts &f, bool canModerate)
{
    // Called only while sharing is on, so the one thing to offer is stopping it; someone who may
    // not moderate sees the icon disabled.
    RowButton button{kIcons + u"ic_display.svg"_s};
    if (f.ownRow)
        button = {button.icon, RowTooltip::stopScreenShare, RowAction::stopOwnScreenShare};
    else if (canModerate)
        button = {button.icon, RowTooltip::stopScreenShare, RowAction::muteScreenShare};
    return button;
}

} // namespace

bool canModerateParticipant(const ParticipantRowFacts &f)
{
    // A broadcast rules out moderation even for the owner. Otherwise an owner may moderate a
    // moderator, while one moderator may not moderate another.
    return !f.ownRow && !f.targetIsOwner &&
           (f.localIsOwner || (f.localIsModerator && !f.targetIsModerator)) && !f.broadcastEnabled;
}

ParticipantRowControls participantRowControls(const ParticipantRowFacts &f)
{
    ParticipantRowControls controls;
    controls.canModerate = canModerateParticipant(f);
    controls.giveTheFloor = controls.canModerate && f.webinar && !f.holdsAudio && f.handRaised;
    // A raised hand sets exactly one of the two flags. In a webinar, for a person without the
    // audio right, a moderator gets the floor button and an ordinary participant gets the hand
    // icon.
    controls.handIcon = !controls.giveTheFloor && f.handRaised &&
                        (!f.webinar || f.holdsAudio || !controls.canModerate);
    if (f.screenShareOn)
        controls.screenShare = screenShareButton(f, controls.canModerate);
    // Both buttons are filled in even when giveTheFloor is set; which of them to show is left to
    // the caller.
    controls.microphone = microphoneButton(f, controls.canModerate);
    controls.camera = cameraButton(f, controls.canModerate);
    return controls;
}

QString rowTooltipText(RowTooltip tooltip, Language language)
{
    const ParticipantsTexts &texts = textsIn<ParticipantsTexts>(language);
    switch (tooltip) {
    case RowTooltip::none:
        return {};
    case RowTooltip::disableMicrophone:
        return texts.disableMicrophone;
    case RowTooltip::enableMicrophone:
        return texts.enableMicrophone;
    case RowTooltip::forbidMicrophone:
        return texts.forbidMicrophone;
    // Takes the longer-named text on purpose of the mapping: the table also has an allowMicrophone
    // field, which is listed with the row's menu. The camera case below does the same.
    case RowTooltip::allowMicrophone:
        return texts.allowToTurnOnMicrophone;
    case RowTooltip::disableCamera:
        return texts.disableCamera;
    case RowTooltip::enableCamera:
        return texts.enableCamera;
    case RowTooltip::forbidCamera:
        return texts.forbidCamera;
    case RowTooltip::allowCamera:
        return texts.allowToTurnOnCamera;
    case RowTooltip::stopScreenShare:
        return texts.stopScreenShare;
    }
    return {};
}

} // namespace kelvara::room
