#include "features/settings/ui/room_settings_pages.h"

#include "core/settings/app_config_cubit.h"
#include "features/settings/domain/settings_sections.h"
#include "models/devices/audio_output_label.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/list_rows.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::settings {
namespace {

using core::AppConfigState;
using core::ThemeMode;
using core::VideoOutputQuality;
using platform::media::MediaDevice;

constexpr int kRowGap = 32;

QString inDevelopment(const QString &title, const SettingsTexts &texts)
{
    return title + u" ("_s + texts.inDevelopment.toLower() + u')';
}

QWidget *chevron()
{
    auto *icon = new ui::SvgIcon(u"assets/new_icons/size24/ic_chevron_right.svg"_s, {}, 24);
    icon->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    return icon;
}

QWidget *heading(const QString &text)
{
    return new ui::KitLabel(
        text, [](const QWidget *w) { return ui::appTextStylesOf(w).medium16; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; });
}

// A switch that is always off and reacts to nothing: the feature is not there yet.
QWidget *inDevelopmentSwitch(const QString &name, const QString &title,
                             const std::optional<QString> &subtitle, const SettingsTexts &texts)
{
    auto *row = ui::makeSwitchSettingRow(inDevelopment(title, texts), subtitle, std::nullopt, false,
                                         {}, false);
    row->setObjectName(name);
    row->findChild<ui::AppSwitch *>()->setEnabled(false);
    return row;
}

QWidget *topicRow(const QString &name, const QString &title, std::optional<QString> icon,
                  std::function<void()> onTap)
{
    auto *row = ui::makeListRow(
        {.title = title, .iconAsset = std::move(icon), .trailing = chevron()}, std::move(onTap));
    row->setObjectName(name);
    return row;
}

void clear(QWidget *holder)
{
    while (QLayoutItem *item = holder->layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace

RoomSettingsMainPage::RoomSettingsMainPage(const SettingsServices &services,
                                           const SettingsTexts &texts, const OpenRoomSettings &open,
                                           QWidget *parent)
    : SettingsPageBase(*services.settings, texts, parent)
{
    setObjectName(kRoomSettingsRoute);
    const std::tuple<QString, QString, QString> topics[] = {
        {kRoomGeneralSettingsRoute, texts.general, u"assets/new_icons/size24/ic_gear.svg"_s},
        {kRoomAudioSettingsRoute, texts.audio, u"assets/new_icons/size24/ic_speaker.svg"_s},
        {kRoomVideoSettingsRoute, texts.video, u"assets/new_icons/size24/ic_video.svg"_s},
    };
    for (const auto &[route, title, icon] : topics)
        column()->addWidget(
            topicRow(u"topic:"_s + route, title, icon, [open, route] { open(route); }));
    column()->addSpacing(kRowGap);
    column()->addWidget(heading(texts.applicationTheme));
    const std::pair<ThemeMode, QString> themes[] = {
        {ThemeMode::system, texts.themeSystem},
        {ThemeMode::light, texts.themeLight},
        {ThemeMode::dark, texts.themeDark},
    };
    core::AppConfigCubit &s = settings();
    for (const auto &[mode, label] : themes) {
        column()->addSpacing(12);
        auto *row = new ui::RadioOptionRow(s.state().themeMode == mode, label);
        row->setObjectName(u"theme:"_s + values::textOfName(values::enumName(mode)));
        row->setOnTap([&s, mode] { s.setThemeMode(mode); });
        follow([row, mode](const AppConfigState &state) {
            row->setSelected(state.themeMode == mode);
        });
        column()->addWidget(row);
    }
    startFollowing();
}

RoomGeneralSettingsPage::RoomGeneralSettingsPage(const SettingsServices &services,
                                                 const SettingsTexts &texts, QWidget *parent)
    : SettingsPageBase(*services.settings, texts, parent)
{
    setObjectName(kRoomGeneralSettingsRoute);
    addLanguage();
    core::AppConfigCubit &s = settings();
    column()->addSpacing(kRowGap);
    addSwitch(
        u"sendReactions"_s, texts.sendReactions, std::nullopt, {},
        [](const AppConfigState &c) { return c.isReactionsMenuVisible; },
        [&s] { s.toggleReactionsMenuVisibility(false); });
    column()->addSpacing(kRowGap);
    addSwitch(
        u"animatedReactions"_s, texts.animatedReactions, std::nullopt, {},
        [](const AppConfigState &c) { return c.isAnimatedReactionsEnabled; },
        [&s] { s.toggleAnimatedReactions(false); });
    column()->addSpacing(kRowGap);
    addSwitch(
        u"seeReactions"_s, texts.seeReactions, std::nullopt, {},
        [](const AppConfigState &c) { return c.isReactionsRainVisible; },
        [&s] { s.toggleReactionsRainVisibility(false); });
    column()->addSpacing(kRowGap);
    column()->addWidget(
        inDevelopmentSwitch(u"notifications"_s, texts.notifications, std::nullopt, texts));
    startFollowing();
}

RoomAudioSettingsPage::RoomAudioSettingsPage(const SettingsServices &services,
                                             const SettingsTexts &texts, QWidget *parent)
    : SettingsPageBase(*services.settings, texts, parent)
    , m_services(services)
    , m_outputs(new QWidget)
{
    setObjectName(kRoomAudioSettingsRoute);
    column()->addWidget(heading(texts.audioOutputDevice));
    column()->addSpacing(12);
    auto *outputs = new QVBoxLayout(m_outputs);
    outputs->setContentsMargins(0, 0, 0, 0);
    outputs->setSpacing(12);
    column()->addWidget(m_outputs);
    column()->addSpacing(kRowGap);
    column()->addWidget(inDevelopmentSwitch(u"noiseSuppression"_s, texts.noiseSuppression,
                                            texts.noiseSuppressionHint, texts));
    if (services.hardware)
        services.hardware->watch(
            this, [this](const models::HardwareBlocState &devices) { showOutputs(devices); });
    else
        showOutputs({});
    startFollowing();
}

void RoomAudioSettingsPage::showOutputs(const models::HardwareBlocState &devices)
{
    clear(m_outputs);
    if (devices.audioOutputs.isEmpty()) {
        auto *none = new ui::KitLabel(
            texts().noAudioOutput,
            [](const QWidget *w) { return ui::appTextStylesOf(w).regular14; },
            [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; });
        none->setObjectName(u"noAudioOutput"_s);
        m_outputs->layout()->addWidget(none);
        return;
    }
    const models::AudioOutputLabels labels{texts().speakerphone, texts().earpiece,
                                           texts().headphones};
    for (const MediaDevice &output : devices.audioOutputs) {
        const bool selected =
            devices.selectedAudioOutput && devices.selectedAudioOutput->deviceId == output.deviceId;
        auto *row =
            new ui::RadioOptionRow(selected, models::audioOutputLabel(output.deviceId, labels));
        row->setObjectName(u"audioOutput:"_s + output.deviceId);
        row->setOnTap([this, output] { selectAudioOutputInMeeting(m_services, output); });
        m_outputs->layout()->addWidget(row);
    }
}

RoomVideoSettingsPage::RoomVideoSettingsPage(const SettingsServices &services,
                                             const SettingsTexts &texts,
                                             const OpenRoomSettings &open, QWidget *parent)
    : SettingsPageBase(*services.settings, texts, parent)
{
    setObjectName(kRoomVideoSettingsRoute);
    // The meeting's own traffic saving: it stores nothing.
    addSwitch(
        u"saveTraffic"_s, texts.trafficSaving, texts.trafficSavingHint, {},
        [](const AppConfigState &c) { return c.isSaveTraffic; },
        [toggle = services.toggleSaveTraffic] {
            if (toggle)
                toggle();
        });
    column()->addSpacing(kRowGap);
    column()->addWidget(topicRow(u"topic:"_s + kRoomOutputQualityRoute, texts.outputQuality,
                                 std::nullopt, [open] { open(kRoomOutputQualityRoute); }));
    auto *background = ui::makeListRow(
        {.title = inDevelopment(texts.backgroundSelection, texts), .trailing = chevron()}, {});
    background->setObjectName(u"backgroundSelection"_s);
    column()->addWidget(background);
    column()->addSpacing(kRowGap);
    column()->addWidget(inDevelopmentSwitch(u"framing"_s, texts.framing, texts.framingHint, texts));
    startFollowing();
}

OutputQualityPage::OutputQualityPage(const SettingsServices &services, const SettingsTexts &texts,
                                     bool fromMeeting, QWidget *parent)
    : SettingsPageBase(*services.settings, texts, parent)
    , m_services(services)
    , m_fromMeeting(fromMeeting)
    , m_rows(new QWidget)
{
    setObjectName(kRoomOutputQualityRoute);
    auto *rows = new QVBoxLayout(m_rows);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    column()->addWidget(m_rows);
    follow([this](const AppConfigState &state) { showQualities(state.videoOutputQuality); });
    startFollowing();
}

void OutputQualityPage::showQualities(VideoOutputQuality current)
{
    clear(m_rows);
    core::AppConfigCubit &s = settings();
    for (VideoOutputQuality quality : kOutputQualities) {
        if (quality != kOutputQualities[0]) {
            auto *divider = new QWidget;
            divider->setFixedHeight(1);
            divider->setAutoFillBackground(true);
            QPalette palette = divider->palette();
            palette.setColor(QPalette::Window, ui::appUiColorsOf(this).divider);
            divider->setPalette(palette);
            m_rows->layout()->addWidget(divider);
        }
        auto *row = new ui::CheckmarkItem(qualityLabel(quality, texts()), quality == current, 48);
        row->setObjectName(u"quality:"_s + values::textOfName(values::enumName(quality)));
        row->setOnTap(
            [&s, quality, fromMeeting = m_fromMeeting, apply = m_services.applyQualityInMeeting] {
                if (quality == s.state().videoOutputQuality)
                    return;
                s.setOutputVideoQuality(quality, !fromMeeting);
                if (fromMeeting && apply)
                    apply(quality);
            });
        m_rows->layout()->addWidget(row);
    }
}

void selectAudioOutputInMeeting(const SettingsServices &services,
                                const std::optional<MediaDevice> &device)
{
    if (!device || !services.hardware || !services.meetingHoldsRoom || !services.meetingHoldsRoom())
        return;
    services.hardware->add(models::hardware_event::SetSelectedAudioOutput{*device});
}

} // namespace kelvara::settings
