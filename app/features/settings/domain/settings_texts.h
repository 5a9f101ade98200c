/*
 * Gathers the settings texts in one struct, with a Russian and an English instance declared as
 * static members. settingsTextsFor picks by the config state and returns a const reference, so
 * widgets can read the texts without copying them.
 */
#pragma once

#include "base/values/value_macros.h"

#include <QString>

namespace kelvara::core {
// A reference to the state is all this header needs, so the declaration spares an include.
struct AppConfigState;
}

namespace kelvara::settings {

// The settings window's shown texts (read with textsOf<SettingsTexts>(widget)).
struct SettingsTexts {
    QString title;
    QString general;
    QString video;
    QString audio;
    // Labels the section that settingsSections adds only when otherDesktopPlatform is set.
    QString virtualBackground;
    QString information;
    QString language;
    QString languageRussian;
    QString languageEnglish;
    QString notSupported; // after the code
    QString defaultLayout;
    QString layoutStandard;
    QString layoutExtended;
    QString layoutSpeaker;
    QString animatedReactions;
    QString animatedReactionsHint;
    QString seeReactions;
    QString hideBottomBar;
    QString hideBottomBarHint;
    QString leaveWhenEveryoneLeft;
    QString leaveFeedback;
    QString confirmLeaving;
    QString logExport;
    QString logExportHint;
    QString get;
    QString logsDownloaded;
    QString logsNotExported;
    QString microphone;
    QString speakers;
    // Used twice: as the notice of an empty AudioOutputList and as the empty hint of the speakers
    // dropdown.
    QString noAudioOutput;
    QString spaceKey;
    // AudioSettingsPage adds this switch only when it is opened from home.
    QString micOnEntry;
    QString camera;
    QString outputQuality;
    // qualityLabel adds the space and the brackets, so this holds the words alone.
    QString byDefault;
    QString cameraOnEntry;
    QString confidentiality;
    QString confidentialityHint;
    QString termsOfUse;
    QString termsTitle;
    QString termsRead;
    QString termsDocument;
    QString confirm;
    // The in-meeting panel.
    QString applicationTheme;
    QString themeSystem;
    QString themeLight;
    QString themeDark;
    QString sendReactions;
    QString notifications;
    QString inDevelopment;
    QString audioOutputDevice;
    // This and the next two are handed in this order to the labels AudioOutputList names its rows
    // with.
    QString speakerphone;
    QString earpiece;
    QString headphones;
    QString noiseSuppression;
    QString noiseSuppressionHint;
    QString trafficSaving;
    QString trafficSavingHint;
    QString backgroundSelection;
    QString framing;
    QString framingHint;
    // The compact pages.
    QString aboutApp;
    QString reminders;
    // The virtual-background page.
    QString backgroundNone;
    // Stands under an icon in BackgroundTile, in a strip 20 pixels high and as wide as the tile's
    // body, so long wording has little room.
    QString backgroundBlur;
    QString backgroundAdd;
    QString uploadError;
    QString allowCamera;
    QString openSettings;
    QString backgroundTooLarge;
    QString backgroundFailed;
    QString pickAnotherFile;
    QString cancel;
    QString retry;
    QString tooManyBackgrounds;
    QString good;

    // The type is incomplete until its closing brace, so its own instances can only be declared
    // here. A new text needs a value in both.
    static const SettingsTexts russian;
    static const SettingsTexts english;
};
// Repeats the members in the order of their declaration. The macro sees just the names listed, so
// a new text has to be added here as well.
KELVARA_FIELDS(SettingsTexts, title, general, video, audio, virtualBackground, information,
               language, languageRussian, languageEnglish, notSupported, defaultLayout,
               layoutStandard, layoutExtended, layoutSpeaker, animatedReactions,
               animatedReactionsHint, seeReactions, hideBottomBar, hideBottomBarHint,
               leaveWhenEveryoneLeft, leaveFeedback, confirmLeaving, logExport, logExportHint, get,
               logsDownloaded, logsNotExported, microphone, speakers, noAudioOutput, spaceKey,
               micOnEntry, camera, outputQuality, byDefault, cameraOnEntry, confidentiality,
               confidentialityHint, termsOfUse, termsTitle, termsRead, termsDocument, confirm,
               applicationTheme, themeSystem, themeLight, themeDark, sendReactions, notifications,
               inDevelopment, audioOutputDevice, speakerphone, earpiece, headphones,
               noiseSuppression, noiseSuppressionHint, trafficSaving, trafficSavingHint,
               backgroundSelection, framing, framingHint, aboutApp, reminders, backgroundNone,
               backgroundBlur, backgroundAdd, uploadError, allowCamera, openSettings,
               backgroundTooLarge, backgroundFailed, pickAnotherFile, cancel, retry,
               tooManyBackgrounds, good);

// The texts in the language the settings choose.
[[nodiscard]] const SettingsTexts &settingsTextsFor(const core::AppConfigState &state);

} // namespace kelvara::settings
