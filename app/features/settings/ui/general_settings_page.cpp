/*
 * Fills the general settings page from top to bottom: language, default layout, switches and log
 * export. The flags decide how much is shown and whether changes are stored: the default layout
 * and three of the switches appear only when the page is opened from home. Switches and layout
 * rows write to the settings cubit and are brought up to date from its state, which
 * startFollowing() sets going at the end.
 */
#include "features/settings/ui/general_settings_page.h"

#include "core/settings/app_config_cubit.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/dropdowns.h"
#include "ui_kit/controls/lists/list_rows.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::settings {
namespace {

using core::AppConfigState;
using core::RoomLayoutType;

constexpr int kSwitchGap = 24;

} // namespace

GeneralSettingsPage::GeneralSettingsPage(const SettingsServices &services, SettingsPageFlags flags,
                                         const SettingsTexts &texts, QWidget *parent)
    : SettingsPageBase(*services.settings, texts, parent)
{
    setObjectName(u"GeneralSettingsWidget"_s);
    addLanguage();
    column()->addSpacing(32);
    if (flags.openedFromHome) {
        addDefaultLayout();
        column()->addSpacing(24);
    }
    core::AppConfigCubit &s = settings();
    // Copied out of the flags so the toggles can capture it by value. It reaches the three
    // switches shown in both cases; with false they change the setting without storing it.
    const bool persist = flags.persistChanges;
    addSwitch(
        u"animatedReactions"_s, texts.animatedReactions, texts.animatedReactionsHint,
        u"assets/new_icons/size20/ic_face_circle_smile.svg"_s,
        [](const AppConfigState &c) { return c.isAnimatedReactionsEnabled; },
        [&s, persist] { s.toggleAnimatedReactions(persist); });
    column()->addSpacing(kSwitchGap);
    addSwitch(
        u"seeReactions"_s, texts.seeReactions, std::nullopt,
        u"assets/new_icons/size20/ic_eye.svg"_s,
        [](const AppConfigState &c) { return c.isReactionsRainVisible; },
        [&s, persist] { s.toggleReactionsRainVisibility(persist); });
    column()->addSpacing(kSwitchGap);
    addSwitch(
        u"hideBottomBar"_s, texts.hideBottomBar, texts.hideBottomBarHint,
        u"assets/new_icons/size20/ic_rectangle_line_doubled_bottom.svg"_s,
        [](const AppConfigState &c) { return c.autoHideRoomBottomBar; },
        [&s, persist] { s.toggleAutoHideRoomBottomBar(persist); });
    // The toggles in this block take no persist flag, so persistChanges has no effect on them. A
    // switch that must respect it belongs above. The block starts with its own gap, so leaving it
    // out does not double the space before the log export.
    if (flags.openedFromHome) {
        column()->addSpacing(kSwitchGap);
        addSwitch(
            u"leaveWhenEveryoneLeft"_s, texts.leaveWhenEveryoneLeft, std::nullopt,
            u"assets/new_icons/size20/ic_arrow_right_and_bracket_leading.svg"_s,
            [](const AppConfigState &c) { return c.leaveRoomWhenEveryoneLeft; },
            [&s] { s.toggleLeaveRoomWhenEveryoneLeft(); });
        column()->addSpacing(kSwitchGap);
        // The switch is on when the feedback page is not hidden, so read negates the setting. The
        // toggle flips the stored value and needs no negation.
        addSwitch(
            u"leaveFeedback"_s, texts.leaveFeedback, std::nullopt,
            u"assets/new_icons/size20/ic_bubble_text.svg"_s,
            [](const AppConfigState &c) { return !c.hideFeedbackPage; },
            [&s] { s.toggleHideFeedbackPage(); });
        column()->addSpacing(kSwitchGap);
        addSwitch(
            u"confirmLeaving"_s, texts.confirmLeaving, std::nullopt,
            u"assets/new_icons/size20/ic_phone_check.svg"_s,
            [](const AppConfigState &c) { return c.confirmWhenLeavingRoom; },
            [&s] { s.toggleConfirmWhenLeavingRoom(); });
    }
    column()->addSpacing(kSwitchGap);
    addLogExport(services);
    // Must stay after the switches and addDefaultLayout(), which register what is to be followed.
    startFollowing();
}

void GeneralSettingsPage::addDefaultLayout()
{
    auto *heading = new ui::KitLabel(
        texts().defaultLayout, [](const QWidget *w) { return ui::appTextStylesOf(w).medium16; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; });
    column()->addWidget(heading);
    const std::pair<RoomLayoutType, QString> layouts[] = {
        {RoomLayoutType::gallery, texts().layoutStandard},
        {RoomLayoutType::galleryExtended, texts().layoutExtended},
        {RoomLayoutType::speaker, texts().layoutSpeaker},
    };
    core::AppConfigCubit &s = settings();
    // The rows are made once and kept. Each starts with its selection read from the current state
    // and then registers its own callback, so one change of layout updates all three: going from
    // gallery to speaker clears the first and sets the last.
    for (const auto &[layout, label] : layouts) {
        column()->addSpacing(12);
        auto *row = new ui::RadioOptionRow(s.state().roomLayoutType == layout, label);
        row->setObjectName(u"layout:"_s + values::textOfName(values::enumName(layout)));
        row->setOnTap([&s, layout] { s.changeRoomLayoutType(layout); });
        // row is a plain pointer, valid as long as the row stays in the page's column. Removing a
        // row on its own would leave this callback with a dangling pointer.
        follow([row, layout](const AppConfigState &state) {
            row->setSelected(state.roomLayoutType == layout);
        });
        column()->addWidget(row);
    }
}

void GeneralSettingsPage::addLogExport(const SettingsServices &services)
{
    auto *get = new ui::PriorityButton(texts().get, ui::PriorityButtonSize::medium,
                                       ui::PriorityButtonStyle::primary);
    get->setObjectName(u"exportLogs"_s);
    // Without the service the button is still shown but has no handler. With it, the button passes
    // itself as the widget the export is started from, and the function is copied because services
    // is only a reference.
    if (services.exportLogs)
        get->setOnTap([get, exportLogs = services.exportLogs] { exportLogs(get); });
    column()->addWidget(ui::makeSettingActionRow(texts().logExport, texts().logExportHint, get));
}

} // namespace kelvara::settings
