#include "features/participants/domain/participant_row_controls.h"

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

const QString kIcons = u"assets/new_icons/size24/"_s;

QString microphoneIcon(const ParticipantRowFacts &f)
{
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
    RowButton button{microphoneIcon(f)};
    if (f.ownRow) {
        if (f.holdsAudio)
            button = {button.icon,
                      f.microphoneOn ? RowTooltip::disableMicrophone : RowTooltip::enableMicrophone,
                      RowAction::switchOwnMicrophone};
    } else if (canModerate && f.microphoneOn) {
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
    return !f.ownRow && !f.targetIsOwner &&
           (f.localIsOwner || (f.localIsModerator && !f.targetIsModerator)) && !f.broadcastEnabled;
}

ParticipantRowControls participantRowControls(const ParticipantRowFacts &f)
{
    ParticipantRowControls controls;
    controls.canModerate = canModerateParticipant(f);
    controls.giveTheFloor = controls.canModerate && f.webinar && !f.holdsAudio && f.handRaised;
    controls.handIcon = !controls.giveTheFloor && f.handRaised &&
                        (!f.webinar || f.holdsAudio || !controls.canModerate);
    if (f.screenShareOn)
        controls.screenShare = screenShareButton(f, controls.canModerate);
    controls.microphone = microphoneButton(f, controls.canModerate);
    controls.camera = cameraButton(f, controls.canModerate);
    return controls;
}

QString rowTooltipText(RowTooltip tooltip, bool russian)
{
    const auto pick = [russian](const QString &ru, const QString &en) { return russian ? ru : en; };
    switch (tooltip) {
    case RowTooltip::none:
        return {};
    case RowTooltip::disableMicrophone:
        return pick(u"Выключить микрофон"_s, u"Disable microphone"_s);
    case RowTooltip::enableMicrophone:
        return pick(u"Включить микрофон"_s, u"Enable microphone"_s);
    case RowTooltip::forbidMicrophone:
        return pick(u"Запретить микрофон"_s, u"Forbid microphone"_s);
    case RowTooltip::allowMicrophone:
        return pick(u"Разрешить включить\nмикрофон"_s, u"Allow to turn on\nmicrophone"_s);
    case RowTooltip::disableCamera:
        return pick(u"Выключить камеру"_s, u"Disable camera"_s);
    case RowTooltip::enableCamera:
        return pick(u"Включить камеру"_s, u"Enable camera"_s);
    case RowTooltip::forbidCamera:
        return pick(u"Запретить камеру"_s, u"Forbid camera"_s);
    case RowTooltip::allowCamera:
        return pick(u"Разрешить включить\nкамеру"_s, u"Allow to turn on\ncamera"_s);
    case RowTooltip::stopScreenShare:
        return pick(u"Отключить демонстрацию экрана"_s, u"Stop screen share"_s);
    }
    return {};
}

} // namespace kelvara::room
