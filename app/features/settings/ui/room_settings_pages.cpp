/*
 * Builds the pages of the in-meeting settings on the shared page base. Each constructor names its
 * page by the route, fills the column from top to bottom and calls startFollowing last, which
 * closes the column with a stretch and subscribes to the cubit. A changed setting goes to the
 * cubit or a service first, and the followers bring the new state back into the rows. The
 * callbacks refer to the cubit without owning it, so it must outlive the pages, while functions
 * from the services are copied into them.
 */
#include "features/settings/ui/room_settings_pages.h"

#include "core/settings/app_config_cubit.h"
#include "features/settings/domain/settings_sections.h"
#include "features/settings/ui/audio_output_list.h"
#include "features/settings/ui/settings_rows.h"
#include "ui_kit/controls/lists/list_rows.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::settings {
namespace {

using core::AppConfigState;
using core::VideoOutputQuality;
using platform::media::MediaDevice;

// The base column has no spacing of its own, so the gaps between blocks are added by hand.
constexpr int kRowGap = 32;

} // namespace

RoomSettingsMainPage::RoomSettingsMainPage(const SettingsServices &services,
                                           const SettingsTexts &texts, const OpenRoomSettings &open,
                                           QWidget *parent)
    : SettingsPageBase(*services.settings, texts, parent)
{
    setObjectName(kRoomSettingsRoute);
    addTopicRows({kRoomGeneralSettingsRoute, kRoomAudioSettingsRoute, kRoomVideoSettingsRoute},
                 open);
    column()->addSpacing(kRowGap);
    addThemeChoice();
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
    // The reader is a plain function pointer, so its lambda can capture nothing; the action may,
    // and holds the cubit. The action gets no new value: it toggles, and the follower registered
    // by addSwitch sets the switch from the resulting state.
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
        inDevelopmentSwitch(u"notifications"_s, inDevelopment(texts.notifications, texts), {}));
    startFollowing();
}

RoomAudioSettingsPage::RoomAudioSettingsPage(const SettingsServices &services,
                                             const SettingsTexts &texts, QWidget *parent)
    : SettingsPageBase(*services.settings, texts, parent)
{
    setObjectName(kRoomAudioSettingsRoute);
    column()->addWidget(settingsHeading(texts.audioOutputDevice));
    column()->addSpacing(12);
    // The callback keeps its own copy of the services, since the argument is a reference that may
    // not last as long as the list.
    column()->addWidget(
        new AudioOutputList(services.hardware, texts, [services](const MediaDevice &output) {
            selectAudioOutputInMeeting(services, output);
        }));
    column()->addSpacing(kRowGap);
    column()->addWidget(inDevelopmentSwitch(u"noiseSuppression"_s,
                                            inDevelopment(texts.noiseSuppression, texts),
                                            texts.noiseSuppressionHint));
    // No row here registers a follower with the base, but the call still adds the stretch that
    // holds the rows at the top.
    startFollowing();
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
        {.title = inDevelopment(texts.backgroundSelection, texts), .trailing = trailingChevron()},
        {});
    background->setObjectName(u"backgroundSelection"_s);
    column()->addWidget(background);
    column()->addSpacing(kRowGap);
    column()->addWidget(
        inDevelopmentSwitch(u"framing"_s, inDevelopment(texts.framing, texts), texts.framingHint));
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
    // The rows are made only by this follower, so the list stays empty until startFollowing
    // subscribes and a state arrives.
    follow([this](const AppConfigState &state) { showQualities(state.videoOutputQuality); });
    startFollowing();
}

// Rebuilds the whole list with the given quality ticked. It runs for each state the cubit reports,
// whatever changed in it, and clearing first keeps the rows from piling up.
void OutputQualityPage::showQualities(VideoOutputQuality current)
{
    clearRows(m_rows);
    core::AppConfigCubit &s = settings();
    for (VideoOutputQuality quality : kOutputQualities) {
        // A divider goes above each row but the first, so four qualities would get three. The test
        // is by value and needs the qualities to be distinct.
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
                // Compared with the state at the time of the tap; without this, tapping the
                // quality in use would apply it to the meeting again.
                if (quality == s.state().videoOutputQuality)
                    return;
                // The second argument says whether to store. From a meeting it is false and apply
                // then gets the quality; elsewhere it is true and apply is skipped.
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
    // The order matters: meetingHoldsRoom is tested for being set before it is called, as calling
    // an empty std::function throws. With no device, no hardware or no room held, the choice is
    // dropped silently.
    if (!device || !services.hardware || !services.meetingHoldsRoom || !services.meetingHoldsRoom())
        return;
    services.hardware->add(models::hardware_event::SetSelectedAudioOutput{*device});
}

} // namespace kelvara::settings
