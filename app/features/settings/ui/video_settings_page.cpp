/*
 * Fills the column of the video page with the camera list, the output quality and, when opened
 * from home, a switch for the camera on entry. A choice goes to the hardware holder or the
 * settings cubit, and the quality and the switch are shown again from the cubit's state.
 */
#include "features/settings/ui/video_settings_page.h"

#include "core/settings/app_config_cubit.h"
#include "features/settings/ui/device_dropdown.h"
#include "ui_kit/controls/lists/dropdowns.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::settings {

using core::VideoOutputQuality;

VideoSettingsPage::VideoSettingsPage(const SettingsServices &services, SettingsPageFlags flags,
                                     const SettingsTexts &texts, QWidget *parent)
    : SettingsPageBase(*services.settings, texts, parent)
{
    setObjectName(u"VideoSettingsWidget"_s);
    HardwareHolder *hardware = services.hardware;
    // The same camera again still goes to the holder: it reopens a camera that failed.
    auto *camera = makeDeviceDropdown(
        hardware, {.label = texts.camera,
                   .iconAsset = u"assets/new_icons/size24/ic_video.svg"_s,
                   .emptyHint = {},
                   .devices = &models::HardwareBlocState::videoInputs,
                   .selected = &models::HardwareBlocState::selectedVideoInput,
                   .choose = [hardware](const MediaDevice &device, bool) {
                       // hardware may be null, but the device list is then empty, so there is no
                       // device to choose here.
                       hardware->add(models::hardware_event::SetSelectedVideoInput{device});
                   }});
    camera->setObjectName(u"cameraDropdown"_s);
    column()->addWidget(camera);
    column()->addSpacing(24);
    addQuality(services, flags.persistChanges);
    column()->addSpacing(24);
    if (flags.openedFromHome) {
        // s refers to the cubit itself, so the handler's capture by reference stays valid after
        // the constructor returns.
        core::AppConfigCubit &s = settings();
        addSwitch(
            u"cameraOnEntry"_s, texts.cameraOnEntry, std::nullopt,
            u"assets/new_icons/size20/ic_video.svg"_s,
            [](const core::AppConfigState &c) { return c.isCameraEnabled; },
            [&s] { s.toggleCameraEnabledOnEntry(); });
    }
    startFollowing();
}

void VideoSettingsPage::addQuality(const SettingsServices &services, bool persist)
{
    std::vector<ui::DropdownItem> items;
    // The enum travels as an int: the items, the starting value, the change handler and the
    // follower must all use this same conversion.
    for (VideoOutputQuality quality : kOutputQualities)
        items.push_back({.value = int(quality), .label = qualityLabel(quality, texts())});
    auto *quality = new ui::AppDropdown(
        std::move(items), int(settings().state().videoOutputQuality),
        {.label = texts().outputQuality, .look = ui::AppDropdown::Look::settings});
    quality->setObjectName(u"qualityDropdown"_s);
    core::AppConfigCubit &s = settings();
    // apply is a copy because services is only a reference that the handler may outlive.
    quality->setOnChanged([&s, persist, apply = services.applyQualityInMeeting](const QVariant &v) {
        const auto chosen = VideoOutputQuality(v.toInt());
        // Choosing the current quality ends here, so a meeting's camera tracks aren't restarted
        // for nothing.
        if (chosen == s.state().videoOutputQuality)
            return;
        s.setOutputVideoQuality(chosen, persist);
        // Stored only from home; a meeting's camera follows at once.
        if (!persist && apply)
            apply(chosen);
    });
    // Keeps the drop-down right when the quality is changed from somewhere else. It has to be
    // registered before the constructor reaches startFollowing().
    follow([quality](const core::AppConfigState &state) {
        quality->setValue(int(state.videoOutputQuality));
    });
    column()->addWidget(quality);
}

} // namespace kelvara::settings
