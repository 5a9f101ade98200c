#pragma once

#include "base/values/fields.h"
#include "core/calls/request_status.h"
#include "core/settings/app_config_enums.h"
#include "core/settings/app_locale.h"
#include "core/settings/background_image_model.h"
#include "core/settings/background_option.h"
#include "core/storage/state_persistence.h"

#include <QList>

namespace kelvara::core {

// The application settings, persisted under "app_config_state".
struct AppConfigState {
    VideoOutputQuality videoOutputQuality = VideoOutputQuality::p1080;
    BackgroundImageModel lightBgImageModel = defaultLightBackground();
    BackgroundImageModel darkBgImageModel = defaultDarkBackground();
    AppLocale appLocale{QStringLiteral("ru"), {}};
    ThemeMode themeMode = ThemeMode::system;
    RoomLayoutType roomLayoutType = RoomLayoutType::speaker;
    bool hideFeedbackPage = false;
    bool isReactionsRainVisible = true;
    bool isReactionsMenuVisible = true;
    bool notificationsEnabled = true;
    bool micSpaceKeyEnabled = true;
    bool isSaveTraffic = false;
    bool isAgreeWithNewTermsOfUse = false;
    bool isMicEnabled = false;
    bool isCameraEnabled = false;
    bool leaveRoomWhenEveryoneLeft = false;
    bool autoHideRoomBottomBar = false;
    bool isAnimatedReactionsEnabled = true;
    bool confirmWhenLeavingRoom = false;
    RequestStatus backgroundsStatus = RequestInitial{}; // never stored
    QList<BackgroundOption> virtualBackgrounds;         // entity cases only
    BackgroundOption selectedBgOption = BackgroundNone{};
};
KELVARA_CASE(AppConfigState, "AppConfigState", "data", videoOutputQuality, lightBgImageModel,
             darkBgImageModel, appLocale, themeMode, roomLayoutType, hideFeedbackPage,
             isReactionsRainVisible, isReactionsMenuVisible, notificationsEnabled,
             micSpaceKeyEnabled, isSaveTraffic, isAgreeWithNewTermsOfUse, isMicEnabled,
             isCameraEnabled, leaveRoomWhenEveryoneLeft, autoHideRoomBottomBar,
             isAnimatedReactionsEnabled, confirmWhenLeavingRoom, backgroundsStatus,
             virtualBackgrounds, selectedBgOption);

// The settings of a first run, in the language of the platform locale ("de_DE").
[[nodiscard]] AppConfigState initialAppConfigState(const QString &platformLocaleName);

// The stored form: one key per field, in field order; the background request status is not
// stored.
[[nodiscard]] Json kelvaraToJson(const AppConfigState &state);

// Reads what it can: a missing, null or unreadable field keeps the value of `initial`
// and is named in the problems; the background request status is always initial. Fails
// only when `json` is no object.
[[nodiscard]] FailureOr<DecodedState<AppConfigState>>
readAppConfigState(const Json &json, const AppConfigState &initial);

// The holder's entry {"app_config_state": settings} while `persist` is on, else nothing.
[[nodiscard]] std::optional<Json> appConfigEntry(const AppConfigState &state, bool persist);
// The settings of an entry; an entry without them reads as no settings at all.
[[nodiscard]] FailureOr<DecodedState<AppConfigState>>
appConfigFromEntry(const Json &entry, const AppConfigState &initial);

} // namespace kelvara::core
