/*
 * Drives the room settings panel with mouse clicks on named child widgets, then checks the route
 * and page it shows, the running settings, and what a fresh read of the storage gives. Tests start
 * with openPanel, which hands the panel callbacks that read and write the test object, so a test
 * can switch inRoom and inspect left and applied. Page changes go through go and back, which also
 * flush the deletion of the page left behind; without that, a later lookup by name could still
 * find a widget of the old page.
 */
#include "settings_window_fixture.h"

#include "features/settings/ui/room_settings_panel.h"
#include "support/png_grab.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/list_rows.h"
#include "ui_kit/controls/selection_controls.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

using core::VideoOutputQuality;

class RoomSettingsPanelTest : public SettingsWindowFixture {
protected:
    // The panel as a meeting shows it, in a phone-sized host.
    settings::RoomSettingsPanel *openPanel()
    {
        // These services are a copy, so the two callbacks set here do not reach other users of the
        // fixture. inRoom is read when the panel asks, which lets a test leave the room while the
        // panel stays open.
        settings::SettingsServices given = services();
        given.meetingHoldsRoom = [this] { return inRoom; };
        given.applyQualityInMeeting = [this](VideoOutputQuality quality) {
            applied.push_back(quality);
        };
        host->resize(390, 844);
        host->show();
        // tap searches below host, so the panel has to be a descendant of it. Resetting host in
        // TearDown then deletes the panel as well, before the members its callbacks use are gone.
        panel = new settings::RoomSettingsPanel(
            given, [this] { ++left; }, host.get());
        panel->resize(host->size());
        panel->show();
        return panel;
    }
    // Taps a row and lets the page it leaves go.
    void go(const QString &row)
    {
        // A fatal assertion inside tap returns from tap alone. This wrapper passes the failure on,
        // so settle does not run after a click that never happened.
        ASSERT_NO_FATAL_FAILURE(tap(row));
        settle();
    }
    void back()
    {
        ASSERT_NO_FATAL_FAILURE(tap(u"roomSettingsBack"_s));
        settle();
    }
    void flip(const QString &row)
    {
        // The search begins at the current page and not at host, so a row of the same name
        // elsewhere cannot be hit.
        auto *owner = panel->page()->findChild<QWidget *>(row);
        ASSERT_NE(owner, nullptr) << row.toStdString();
        auto *toggle = owner->findChild<ui::AppSwitch *>();
        QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());
    }
    static void settle()
    {
        // processEvents does not deliver deferred deletions posted by deleteLater, so they are
        // sent by hand, for every object since the receiver is null. The second call then runs
        // whatever those deletions and the click have queued.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    settings::RoomSettingsPanel *panel = nullptr;
    bool inRoom = true;
    int left = 0;
    // Qualities handed to the meeting, in the order of the calls.
    std::vector<VideoOutputQuality> applied;
};

TEST_F(RoomSettingsPanelTest, ThePagesFollowTheirRoutesAndBackLeavesFromTheFirst)
{
    openPanel();
    EXPECT_EQ(panel->route(), u"roomSettingsPageName"_s);
    EXPECT_EQ(panel->page()->objectName(), u"roomSettingsPageName"_s);
    grabToPng(*panel, u"room_settings_main"_s);
    // A row is named "topic:" plus the route it opens, so one string serves as row suffix,
    // expected route and expected object name of the page.
    for (const QString &topic : {u"roomGeneralSettingsPageName"_s, u"roomAudioSettingsPageName"_s,
                                 u"roomVideoSettingsPageName"_s}) {
        ASSERT_NO_FATAL_FAILURE(go(u"topic:"_s + topic));
        EXPECT_EQ(panel->route(), topic);
        EXPECT_EQ(panel->page()->objectName(), topic);
        grabToPng(*panel, u"room_settings_"_s + topic);
        ASSERT_NO_FATAL_FAILURE(back());
        EXPECT_EQ(panel->route(), u"roomSettingsPageName"_s);
    }
    // From two levels down, the first back reaches the video page and the second the first page,
    // with left still 0. The third back has no page to return to and calls the leave callback.
    ASSERT_NO_FATAL_FAILURE(go(u"topic:roomVideoSettingsPageName"_s));
    ASSERT_NO_FATAL_FAILURE(go(u"topic:roomOutputVideoQualitySettingsName"_s));
    EXPECT_EQ(panel->route(), u"roomOutputVideoQualitySettingsName"_s);
    ASSERT_NO_FATAL_FAILURE(back());
    EXPECT_EQ(panel->route(), u"roomVideoSettingsPageName"_s);
    ASSERT_NO_FATAL_FAILURE(back());
    EXPECT_EQ(left, 0);
    ASSERT_NO_FATAL_FAILURE(back());
    EXPECT_EQ(left, 1) << "back from the first page leaves the panel";
}

TEST_F(RoomSettingsPanelTest, TheUnbuiltFeaturesAreOffAndSaySo)
{
    openPanel();
    const std::pair<QString, QString> unbuilt[] = {
        {u"roomGeneralSettingsPageName"_s, u"notifications"_s},
        {u"roomAudioSettingsPageName"_s, u"noiseSuppression"_s},
        {u"roomVideoSettingsPageName"_s, u"framing"_s},
    };
    for (const auto &[topic, row] : unbuilt) {
        SCOPED_TRACE(row.toStdString());
        ASSERT_NO_FATAL_FAILURE(go(u"topic:"_s + topic));
        auto *owner = panel->page()->findChild<QWidget *>(row);
        ASSERT_NE(owner, nullptr);
        auto *toggle = owner->findChild<ui::AppSwitch *>();
        // Both checks are needed: a switch that is off but enabled could still be turned on by a
        // click.
        EXPECT_FALSE(toggle->value());
        EXPECT_FALSE(toggle->isEnabled());
        ASSERT_NO_FATAL_FAILURE(back());
    }
}

TEST_F(RoomSettingsPanelTest, ASwitchHoldsForTheProcessUntilTheThemeStoresEverything)
{
    struct Case {
        QString row;
        // A pointer to member lets one loop read the same flag from the running state and from the
        // stored one.
        bool core::AppConfigState::*field;
    };
    const Case cases[] = {
        {u"sendReactions"_s, &core::AppConfigState::isReactionsMenuVisible},
        {u"animatedReactions"_s, &core::AppConfigState::isAnimatedReactionsEnabled},
        {u"seeReactions"_s, &core::AppConfigState::isReactionsRainVisible}};
    openPanel();
    ASSERT_NO_FATAL_FAILURE(go(u"topic:roomGeneralSettingsPageName"_s));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row.toStdString());
        // Read and not assumed, so the test holds whatever the default of the flag is.
        const bool before = settings->state().*c.field;
        ASSERT_NO_FATAL_FAILURE(flip(c.row));
        EXPECT_EQ(settings->state().*c.field, !before);
        // restarted waits for pending storage work first, so the old value here means the flip was
        // not written, and not merely that it had yet to arrive.
        EXPECT_EQ(restarted()->state().*c.field, before) << "not stored by itself";
    }
    ASSERT_NO_FATAL_FAILURE(back());
    // The theme row is on the first page, hence the back before it. Its change writes the whole
    // state, so the three flips made earlier reach the storage with it.
    ASSERT_NO_FATAL_FAILURE(tap(u"theme:dark"_s));
    EXPECT_TRUE(settings->persists());
    const core::AppConfigState stored = restarted()->state();
    EXPECT_EQ(stored.themeMode, core::ThemeMode::dark);
    for (const Case &c : cases)
        EXPECT_EQ(stored.*c.field, settings->state().*c.field)
            << c.row.toStdString() << " carried along by the theme";
    EXPECT_EQ(log.entries().last().description, u"Theme changed to ThemeMode.dark"_s);
}

TEST_F(RoomSettingsPanelTest, AnOutputIsNamedByItsRouteAndChosenOnlyInARoom)
{
    engine->setDevices({{u"speaker-1"_s, u"Test speaker"_s, platform::media::kAudioOutputKind, {}},
                        {u"usb-headset"_s, u"USB"_s, platform::media::kAudioOutputKind, {}}});
    // The new list reaches the hardware state asynchronously. Two outputs can only be the new
    // list, because the fixture starts with one.
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return hardware->state().audioOutputs.size() == 2; }, 5000));
    openPanel();
    ASSERT_NO_FATAL_FAILURE(go(u"topic:roomAudioSettingsPageName"_s));
    auto *headset = panel->page()->findChild<ui::RadioOptionRow *>(u"audioOutput:usb-headset"_s);
    ASSERT_NE(headset, nullptr);
    EXPECT_NE(panel->page()->findChild<ui::RadioOptionRow *>(u"audioOutput:speaker-1"_s), nullptr);
    EXPECT_FALSE(shown(u"noAudioOutput"_s));

    inRoom = false;
    ASSERT_NO_FATAL_FAILURE(tap(u"audioOutput:usb-headset"_s));
    // Running the queued events gives a change sent by mistake the chance to show before the
    // check.
    QCoreApplication::processEvents();
    EXPECT_EQ(hardware->state().selectedAudioOutput->deviceId, u"speaker-1"_s)
        << "no room, no change";
    // The panel is not reopened, so this tap succeeds only if the room is asked for anew and not
    // remembered from the opening.
    inRoom = true;
    ASSERT_NO_FATAL_FAILURE(tap(u"audioOutput:usb-headset"_s));
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return hardware->state().selectedAudioOutput->deviceId == u"usb-headset"_s; },
        2000));
    QCoreApplication::processEvents();
    grabToPng(*panel, u"room_settings_audio_outputs"_s);

    engine->setDevices({});
    EXPECT_TRUE(QTest::qWaitFor([this] { return shown(u"noAudioOutput"_s); }, 5000));
    EXPECT_EQ(host->findChild<ui::KitLabel *>(u"noAudioOutput"_s)->text(),
              u"Отсутствует устройство вывода звука"_s);
}

TEST_F(RoomSettingsPanelTest, ANewQualityRestartsTheMeetingsCamerasWithoutStoringIt)
{
    openPanel();
    ASSERT_NO_FATAL_FAILURE(go(u"topic:roomVideoSettingsPageName"_s));
    ASSERT_NO_FATAL_FAILURE(go(u"topic:roomOutputVideoQualitySettingsName"_s));
    // Counted after the navigation, so that records written on the way to this page do not matter.
    const qsizetype records = log.entries().size();
    ASSERT_NO_FATAL_FAILURE(tap(u"quality:p1080"_s));
    EXPECT_TRUE(applied.empty()) << "the current quality does nothing";
    EXPECT_EQ(log.entries().size(), records);

    ASSERT_NO_FATAL_FAILURE(tap(u"quality:p720"_s));
    EXPECT_EQ(applied, std::vector{VideoOutputQuality::p720});
    EXPECT_EQ(settings->state().videoOutputQuality, VideoOutputQuality::p720);
    // A choice made in a meeting goes to the cameras and the running state alone, which is why a
    // restart still reads p1080 while the state above holds p720.
    EXPECT_FALSE(settings->persists());
    EXPECT_EQ(restarted()->state().videoOutputQuality, VideoOutputQuality::p1080);
    EXPECT_EQ(log.entries().last().description,
              u"Video output quality set to VideoOutputQuality.p720"_s);
    // The page has to catch up with the new state before its row is looked up and its tick read.
    QCoreApplication::processEvents();
    auto *ticked = panel->page()->findChild<ui::CheckmarkItem *>(u"quality:p720"_s);
    ASSERT_NE(ticked, nullptr);
    EXPECT_TRUE(ticked->selected());
    grabToPng(*panel, u"room_settings_quality"_s);
}

} // namespace
} // namespace kelvara::testing
