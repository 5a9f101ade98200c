/*
 * Turns a route name into a compact settings page. makeCompactSettingsPage picks a title getter
 * and a body maker for the route, and CompactSettingsPage runs both again after a language change.
 * The bodies here fill their column in the constructor and end it with startFollowing(), once
 * their switches and follow() callbacks are in place. Rows that lead on call the open function
 * with the next route; switches and layout rows change the settings cubit directly, and the audio
 * output list sends its choice to the hardware holder.
 */
#include "features/settings/ui/compact_settings_pages.h"

#include "core/config/platform_flags.h"
#include "core/settings/app_config_cubit.h"
#include "features/settings/ui/app_background_picker.h"
#include "features/settings/ui/audio_output_list.h"
#include "features/settings/ui/compact_settings_page.h"
#include "features/settings/ui/language_menu.h"
#include "features/settings/ui/room_settings_pages.h"
#include "features/settings/ui/settings_page_base.h"
#include "features/settings/ui/settings_rows.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/list_rows.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::settings {
namespace {

using core::AppConfigState;
using core::RoomLayoutType;

constexpr int kGap = 32;

// The icon is made without a parent, so the row or layout that takes it must own it. Its tint is a
// function of the widget, which lets the colour be looked up from the theme instead of fixed here.
ui::SvgIcon *tintedIcon(const QString &asset, int size)
{
    auto *icon = new ui::SvgIcon(asset, {}, size);
    icon->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    return icon;
}

// The list of a compact page: 16 from every edge.
class CompactBody : public SettingsPageBase {
public:
    // Needs services.settings to be set, as it is dereferenced here. The route doubles as the
    // body's object name, while the page around it is named with the prefix compactSettings: and
    // the route it was asked for.
    CompactBody(const SettingsServices &services, const SettingsTexts &texts, const QString &route)
        : SettingsPageBase(*services.settings, texts)
    {
        setObjectName(route);
        column()->setContentsMargins(16, 16, 16, 16);
    }
};

class SettingsListBody final : public CompactBody {
public:
    SettingsListBody(const SettingsServices &services, const SettingsTexts &texts,
                     const OpenSettingsRoute &open)
        : CompactBody(services, texts, kAppSettingsRoute)
    {
        // open is captured by copy, since a tap comes long after this constructor has returned.
        // The empty braces pass an empty std::any: these topics take no arguments.
        addTopicRows({kGeneralSettingsRoute, kAudioSettingsRoute, kVideoSettingsRoute},
                     [open](const QString &route) { open(route, {}); });
        column()->addSpacing(kGap);
        addThemeChoice();
        column()->addSpacing(16);
        column()->addWidget(new AppBackgroundPicker(settings()));
        column()->addSpacing(16);
        column()->addWidget(topicRow(u"topic:"_s + kAppInfoRoute, texts.aboutApp,
                                     u"assets/new_icons/size24/ic_info_circle.svg"_s,
                                     [open] { open(kAppInfoRoute, {}); }));
        startFollowing();
    }
};

class GeneralBody final : public CompactBody {
public:
    GeneralBody(const SettingsServices &services, const SettingsTexts &texts,
                const OpenSettingsRoute &open)
        : CompactBody(services, texts, kGeneralSettingsRoute)
    {
        auto *heading = new QHBoxLayout;
        heading->setSpacing(8);
        heading->addWidget(tintedIcon(u"assets/new_icons/size20/ic_globe.svg"_s, 20));
        heading->addWidget(settingsHeading(texts.language), 1);
        column()->addLayout(heading);
        column()->addSpacing(8);
        column()->addWidget(new LanguageMenu(settings(), texts));
        column()->addSpacing(kGap);
        column()->addWidget(topicRow(u"topic:"_s + kRoomLayoutSettingsRoute, texts.defaultLayout,
                                     std::nullopt, [open] { open(kRoomLayoutSettingsRoute, {}); }));
        column()->addSpacing(24);
        addSwitches();
        column()->addSpacing(kGap);
        // Stays empty when the service is missing, so the row gets no handler at all. Wrapping an
        // empty function would give a row that looks callable and throws std::bad_function_call
        // when tapped. The body passes itself as the widget the export is started from.
        std::function<void()> exportLogs;
        if (services.exportLogs)
            exportLogs = [this, exportFrom = services.exportLogs] { exportFrom(this); };
        auto *logs = ui::makeListRow(
            {.title = texts.logExport,
             .subtitle = texts.logExportHint,
             .trailing = tintedIcon(u"assets/new_icons/size24/ic_tray_arrow_down.svg"_s, 24)},
            std::move(exportLogs));
        logs->setObjectName(u"exportLogs"_s);
        column()->addWidget(logs);
        // Settings shown without a working switch: they get a name and a title but no read or
        // toggle function. That holds for confirmLeaving too, although GeneralSettingsPage binds a
        // switch of the same name to confirmWhenLeavingRoom.
        const std::pair<QString, QString> unbuilt[] = {
            {u"confirmLeaving"_s, inDevelopment(texts.confirmLeaving, texts, u" \n"_s)},
            {u"notifications"_s, inDevelopment(texts.notifications, texts)},
            {u"reminders"_s, inDevelopment(texts.reminders, texts)},
        };
        for (const auto &[name, title] : unbuilt) {
            column()->addSpacing(kGap);
            column()->addWidget(inDevelopmentSwitch(name, title, std::nullopt));
        }
        startFollowing();
    }

private:
    void addSwitches()
    {
        core::AppConfigCubit &s = settings();
        // read can be a plain function pointer because its lambdas capture nothing. toggle
        // captures the cubit, so it needs std::function.
        struct Switch {
            QString name;
            QString title;
            bool (*read)(const AppConfigState &);
            std::function<void()> toggle;
        };
        // The lambdas capture the cubit by reference, so it must outlive the switches. Where a
        // toggle takes a persist flag it is true here, as this page stores its changes.
        // leaveFeedback is the inverse of its setting: with hideFeedbackPage true the switch reads
        // off, and turning it on flips the setting to false.
        const Switch switches[] = {
            {u"sendReactions"_s, texts().sendReactions,
             [](const AppConfigState &c) { return c.isReactionsMenuVisible; },
             [&s] { s.toggleReactionsMenuVisibility(true); }},
            {u"animatedReactions"_s, texts().animatedReactions,
             [](const AppConfigState &c) { return c.isAnimatedReactionsEnabled; },
             [&s] { s.toggleAnimatedReactions(true); }},
            {u"seeReactions"_s, texts().seeReactions,
             [](const AppConfigState &c) { return c.isReactionsRainVisible; },
             [&s] { s.toggleReactionsRainVisibility(true); }},
            {u"leaveWhenEveryoneLeft"_s, texts().leaveWhenEveryoneLeft,
             [](const AppConfigState &c) { return c.leaveRoomWhenEveryoneLeft; },
             [&s] { s.toggleLeaveRoomWhenEveryoneLeft(); }},
            {u"leaveFeedback"_s, texts().leaveFeedback,
             [](const AppConfigState &c) { return !c.hideFeedbackPage; },
             [&s] { s.toggleHideFeedbackPage(); }},
        };
        for (const Switch &each : switches) {
            // Puts the gap between switches and not before the first: five switches get four gaps,
            // 4 * 32 = 128 in all. The test compares addresses, so the loop variable must stay a
            // reference; a copy would never equal the first element and would add a fifth gap.
            if (&each != &switches[0])
                column()->addSpacing(kGap);
            addSwitch(each.name, each.title, std::nullopt, {}, each.read, each.toggle);
        }
    }
};

// Speaker and standard only: the extended layout is not offered here.
class DefaultLayoutBody final : public CompactBody {
public:
    DefaultLayoutBody(const SettingsServices &services, const SettingsTexts &texts)
        : CompactBody(services, texts, kRoomLayoutSettingsRoute)
        , m_rows(new QWidget)
    {
        auto *rows = new QVBoxLayout(m_rows);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        column()->addWidget(m_rows);
        // The rows are made by this callback and not in the constructor, so it has to be
        // registered before startFollowing() for the page to show the stored layout.
        follow([this](const AppConfigState &state) { show(state.roomLayoutType); });
        startFollowing();
    }

private:
    // Replaces the rows with new ones for the current layout, so a checkmark never has to be moved
    // from one row to another. When the current layout is galleryExtended, which
    // GeneralSettingsPage offers, neither row matches and both stay unchecked until one is tapped.
    void show(RoomLayoutType current)
    {
        clearRows(m_rows);
        core::AppConfigCubit &s = settings();
        const std::pair<RoomLayoutType, QString> layouts[] = {
            {RoomLayoutType::speaker, texts().layoutSpeaker},
            {RoomLayoutType::gallery, texts().layoutStandard},
        };
        for (const auto &[layout, label] : layouts) {
            auto *row = new ui::CheckmarkItem(label, layout == current, 48);
            row->setObjectName(u"layout:"_s + values::textOfName(values::enumName(layout)));
            // layout is captured by value because the array it comes from is gone when show()
            // returns. The tap only changes the setting; the checkmark moves when the new state
            // comes back through show().
            row->setOnTap([&s, layout] { s.changeRoomLayoutType(layout); });
            m_rows->layout()->addWidget(row);
        }
    }

    // A container for the layout rows alone, so that clearing them leaves the rest of the column
    // in place. The column takes ownership of it.
    QWidget *m_rows;
};

class AudioBody final : public CompactBody {
public:
    AudioBody(const SettingsServices &services, const SettingsTexts &texts)
        : CompactBody(services, texts, kAudioSettingsRoute)
    {
        // A phone routes its sound itself.
        if (!core::platformFlags().isPhonePlatform) {
            column()->addWidget(settingsHeading(texts.audioOutputDevice));
            column()->addSpacing(12);
            HardwareHolder *hardware = services.hardware;
            // The callback holds its own copy of the holder pointer, so the holder must live as
            // long as the list. Choosing an output does not touch the settings cubit: it goes to
            // the holder as an event.
            column()->addWidget(new AudioOutputList(
                hardware, texts, [hardware](const platform::media::MediaDevice &output) {
                    hardware->add(models::hardware_event::SetSelectedAudioOutput{output});
                }));
            column()->addSpacing(12);
        }
        core::AppConfigCubit &s = settings();
        // The mic and camera switches set what happens on entry to a room; their toggles take no
        // persist flag.
        addSwitch(
            u"micOnEntry"_s, texts.micOnEntry, std::nullopt, {},
            [](const AppConfigState &c) { return c.isMicEnabled; },
            [&s] { s.toggleMicEnabledOnEntry(); });
        column()->addSpacing(kGap);
        column()->addWidget(inDevelopmentSwitch(u"noiseSuppression"_s,
                                                inDevelopment(texts.noiseSuppression, texts),
                                                texts.noiseSuppressionHint));
        startFollowing();
    }
};

class VideoBody final : public CompactBody {
public:
    VideoBody(const SettingsServices &services, const SettingsTexts &texts,
              const OpenSettingsRoute &open)
        : CompactBody(services, texts, kVideoSettingsRoute)
    {
        core::AppConfigCubit &s = settings();
        addSwitch(
            u"cameraOnEntry"_s, texts.cameraOnEntry, std::nullopt, {},
            [](const AppConfigState &c) { return c.isCameraEnabled; },
            [&s] { s.toggleCameraEnabledOnEntry(); });
        column()->addSpacing(kGap);
        column()->addWidget(topicRow(
            u"topic:"_s + kOutputQualitySettingsRoute, texts.outputQuality, std::nullopt, [open] {
                // The argument travels as std::any and is read back in makeCompactSettingsPage by
                // its exact type, so both places must name VideoQualitySettingsArgs. With
                // fromMeeting false a chosen quality is stored and no meeting's cameras are
                // restarted.
                open(kOutputQualitySettingsRoute, VideoQualitySettingsArgs{.fromMeeting = false});
            }));
        column()->addSpacing(12);
        // The empty braces leave this row without a tap handler: it has a chevron like a working
        // row but opens nothing.
        auto *background = ui::makeListRow(
            {.title = inDevelopment(texts.backgroundSelection, texts),
             .trailing = tintedIcon(u"assets/new_icons/size24/ic_chevron_right.svg"_s, 24)},
            {});
        background->setObjectName(u"backgroundSelection"_s);
        // Greys the title to show that the row is inactive. The search has no name to go by and
        // relies on the title being the row's label: there is no subtitle, and the trailing part
        // is an icon. Adding a second label to the row could make this colour the wrong one.
        background->findChild<ui::KitLabel *>()->setColour(
            [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; });
        column()->addWidget(background);
        column()->addSpacing(kGap);
        column()->addWidget(inDevelopmentSwitch(u"framing"_s, inDevelopment(texts.framing, texts),
                                                texts.framingHint));
        startFollowing();
    }
};

class InformationBody final : public CompactBody {
public:
    InformationBody(const SettingsServices &services, const SettingsTexts &texts)
        : CompactBody(services, texts, kAppInfoRoute)
    {
        const std::tuple<QString, QString, SettingsDocument> documents[] = {
            {u"document:terms"_s, texts.termsOfUse, SettingsDocument::termsOfUse},
            {u"document:privacy"_s, texts.confidentiality, SettingsDocument::confidentiality},
        };
        for (const auto &[name, title, document] : documents) {
            // Here the missing service is checked at the tap, unlike the log export row: the row
            // keeps its handler and a tap does nothing. The function and the document are captured
            // by copy, as the array and the services reference may be gone by then.
            auto *row = ui::makeListRow({.title = title, .trailing = trailingChevron()},
                                        [this, open = services.openDocument, document] {
                                            if (open)
                                                open(this, document);
                                        });
            row->setObjectName(name);
            column()->addWidget(row);
        }
        startFollowing();
    }
};

} // namespace

// Starts from the settings list and replaces title and body when a topic route matches. An unknown
// route therefore shows the settings list too, but keeps its Back button, because only
// kAppSettingsRoute itself drops it. The page is returned without a parent, so the caller must
// take ownership. A new route needs a branch here as well as its constant, or it ends up as the
// list.
QWidget *makeCompactSettingsPage(const QString &route, const std::any &arguments,
                                 const SettingsServices &services, const OpenSettingsRoute &open,
                                 std::function<void()> back)
{
    CompactSettingsPage::TitleOf title = [](const SettingsTexts &t) { return t.title; };
    // services and open are captured by copy because the page keeps this maker and calls it again
    // on a language change, long after the caller's references have ended. The texts come in as a
    // parameter for the same reason: captured ones would stay in the old language.
    CompactSettingsPage::MakeBody body = [services, open](const SettingsTexts &t) -> QWidget * {
        return new SettingsListBody(services, t, open);
    };
    if (route == kGeneralSettingsRoute) {
        title = [](const SettingsTexts &t) { return t.general; };
        body = [services, open](const SettingsTexts &t) -> QWidget * {
            return new GeneralBody(services, t, open);
        };
    } else if (route == kRoomLayoutSettingsRoute) {
        title = [](const SettingsTexts &t) { return t.defaultLayout; };
        body = [services](const SettingsTexts &t) -> QWidget * {
            return new DefaultLayoutBody(services, t);
        };
    } else if (route == kAudioSettingsRoute) {
        title = [](const SettingsTexts &t) { return t.audio; };
        body = [services](const SettingsTexts &t) -> QWidget * {
            return new AudioBody(services, t);
        };
    } else if (route == kVideoSettingsRoute) {
        title = [](const SettingsTexts &t) { return t.video; };
        body = [services, open](const SettingsTexts &t) -> QWidget * {
            return new VideoBody(services, t, open);
        };
    } else if (route == kAppInfoRoute) {
        title = [](const SettingsTexts &t) { return t.information; };
        body = [services](const SettingsTexts &t) -> QWidget * {
            return new InformationBody(services, t);
        };
    } else if (route == kOutputQualitySettingsRoute) {
        // The pointer form of any_cast gives null for an empty std::any or another type instead of
        // throwing. Opening this route without arguments therefore counts as not from a meeting.
        const auto *args = std::any_cast<VideoQualitySettingsArgs>(&arguments);
        const bool fromMeeting = args && args->fromMeeting;
        title = [](const SettingsTexts &t) { return t.outputQuality; };
        // Only the flag is captured: args points into the caller's std::any and must not be kept.
        body = [services, fromMeeting](const SettingsTexts &t) -> QWidget * {
            return new OutputQualityPage(services, t, fromMeeting);
        };
    }
    // The list is the top of its branch: nothing to go back to.
    auto *page = new CompactSettingsPage(*services.settings, std::move(title), std::move(body),
                                         route == kAppSettingsRoute ? std::function<void()>()
                                                                    : std::move(back));
    page->setObjectName(u"compactSettings:"_s + route);
    return page;
}

} // namespace kelvara::settings
