/*
 * Builds the audio page once, from top to bottom: two device dropdowns, then one or two switches.
 * The dropdowns read their list and selection from the hardware state and send choices back as
 * events, while the switches read the config state and call the cubit. startFollowing comes last,
 * when the rows are in place.
 */
#include "features/settings/ui/audio_settings_page.h"

#include "core/settings/app_config_cubit.h"
#include "features/settings/ui/device_dropdown.h"
#include "ui_kit/controls/lists/dropdowns.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::settings {

AudioSettingsPage::AudioSettingsPage(const SettingsServices &services, SettingsPageFlags flags,
                                     const SettingsTexts &texts, QWidget *parent)
    : SettingsPageBase(*services.settings, texts, parent)
{
    setObjectName(u"AudioSettingsWidget"_s);
    HardwareHolder *hardware = services.hardware;
    // The devices and the selection are given as member pointers, so the same dropdown code serves
    // inputs and outputs by reading other fields of the state.
    auto *microphone = makeDeviceDropdown(
        hardware, {.label = texts.microphone,
                   .iconAsset = u"assets/new_icons/size24/ic_mic.svg"_s,
                   .emptyHint = {},
                   .devices = &models::HardwareBlocState::audioInputs,
                   .selected = &models::HardwareBlocState::selectedAudioInput,
                   .choose = [hardware](const MediaDevice &device, bool alreadySelected) {
                       // Picking the device already in use sends no event.
                       if (!alreadySelected)
                           hardware->add(models::hardware_event::SetSelectedAudioInput{device});
                   }});
    microphone->setObjectName(u"microphoneDropdown"_s);
    column()->addWidget(microphone);
    column()->addSpacing(24);
    auto *speakers = makeDeviceDropdown(
        hardware, {.label = texts.speakers,
                   .iconAsset = u"assets/new_icons/size24/ic_speaker.svg"_s,
                   .emptyHint = texts.noAudioOutput,
                   .devices = &models::HardwareBlocState::audioOutputs,
                   .selected = &models::HardwareBlocState::selectedAudioOutput,
                   .choose = [hardware](const MediaDevice &device, bool alreadySelected) {
                       if (!alreadySelected)
                           hardware->add(models::hardware_event::SetSelectedAudioOutput{device});
                   }});
    speakers->setObjectName(u"speakersDropdown"_s);
    column()->addWidget(speakers);
    column()->addSpacing(24);
    // The switch callbacks capture the cubit and a plain bool, so they need neither the page nor
    // the flags, which are a parameter and end with the constructor.
    core::AppConfigCubit &s = settings();
    // False when the page was opened from a room, see pageFlagsFor; the toggle is then told not to
    // persist.
    const bool persist = flags.persistChanges;
    addSwitch(
        u"spaceKey"_s, texts.spaceKey, std::nullopt, u"assets/new_icons/size20/ic_keyboard.svg"_s,
        [](const core::AppConfigState &c) { return c.micSpaceKeyEnabled; },
        [&s, persist] { s.toggleMicSpaceKey(persist); });
    // This toggle takes no persist argument: pageFlagsFor sets persistChanges for home, the one
    // origin that gets the switch.
    if (flags.openedFromHome)
        addSwitch(
            u"micOnEntry"_s, texts.micOnEntry, std::nullopt,
            u"assets/new_icons/size20/ic_mic.svg"_s,
            [](const core::AppConfigState &c) { return c.isMicEnabled; },
            [&s] { s.toggleMicEnabledOnEntry(); });
    startFollowing();
}

} // namespace kelvara::settings
