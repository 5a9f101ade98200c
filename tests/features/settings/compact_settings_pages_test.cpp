/*
 * Runs the compact settings pages one at a time, each built by makeCompactSettingsPage for a route
 * and placed in a phone-sized host. Navigation is only recorded, so a tap on a topic leaves the
 * current page in place and a test that wants the next page opens the recorded route itself. Taps
 * and lookups go by object name. Effects are read from the live settings state, from the log or
 * from service callbacks, and restarted() is asked for what was stored. Platform flag overrides
 * last beyond a page, so they have to be cleared after a test.
 */
#include "settings_window_fixture.h"

#include "core/config/platform_flags.h"
#include "core/settings/background_choices.h"
#include "features/settings/ui/app_background_picker.h"
#include "features/settings/ui/compact_settings_pages.h"
#include "features/settings/ui/language_menu.h"
#include "features/settings/ui/updated_terms_dialog.h"
#include "support/find_child.h"
#include "support/png_grab.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/list_rows.h"
#include "ui_kit/controls/lists/popup_menu.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/overlay/popup_surface.h"

#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

using core::AppConfigState;
using core::VideoOutputQuality;

class CompactSettingsPagesTest : public SettingsWindowFixture {
protected:
    void TearDown() override
    {
        // Runs even when a test stopped at a failed ASSERT; otherwise the compact or phone flags
        // would carry over into the next test in the process.
        core::overridePlatformFlags(std::nullopt);
        SettingsWindowFixture::TearDown();
    }
    // The route's page alone in a phone-sized host; what it opens is only recorded.
    QWidget *show(const QString &route, const std::any &arguments = {})
    {
        // The old page goes at once, not by deleteLater(), so a lookup by name cannot hit it. On
        // the first call the pointer is null and the delete does nothing. The recorded routes and
        // counters are not reset, so they add up over several calls.
        delete page;
        // A copy: the callbacks replaced below affect the page built from it and leave what
        // services() returns alone.
        settings::SettingsServices given = services();
        given.applyQualityInMeeting = [this](VideoOutputQuality) { ++cameraRestarts; };
        given.exportLogs = [this](QWidget *) { ++exports; };
        showHost();
        page = settings::makeCompactSettingsPage(
            route, arguments, given,
            [this](const QString &next, std::any args) {
                opened.append(next);
                openedWith = std::move(args);
            },
            [this] { ++backs; });
        // The page is made without a parent. From here the host owns it, and as no layout sizes
        // it, it takes the host's size by hand.
        page->setParent(host.get());
        page->resize(host->size());
        page->show();
        settle();
        return page;
    }
    // Phone-sized and dark, as a handset shows the pages.
    void showHost()
    {
        host->resize(390, 844);
        // Without auto-fill a child widget does not paint its palette's Window colour, and the
        // dark backdrop would be missing behind the page.
        host->setAutoFillBackground(true);
        QPalette palette = host->palette();
        palette.setColor(QPalette::Window, QColor(0x17, 0x17, 0x1c));
        host->setPalette(palette);
        host->show();
    }
    void grab(const QString &name)
    {
        settle();
        QTest::qWait(300); // the radio dots' move
        grabToPng(*host, name);
    }
    void flip(const QString &row)
    {
        auto *owner = page->findChild<QWidget *>(row);
        // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test as well.
        ASSERT_NE(owner, nullptr) << row.toStdString();
        auto *toggle = owner->findChild<ui::AppSwitch *>();
        QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());
    }
    QList<settings::AppBackgroundTile *> tiles() const
    {
        // Asks the picker anew each time. Tests call it again after a theme change instead of
        // keeping the old tile pointers.
        return childNamed<settings::AppBackgroundPicker>(page, u"appBackgroundPicker"_s)->tiles();
    }
    static void settle()
    {
        // Deletions come first, so that processEvents() then works on the new widgets and not on
        // ones about to go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // Turns null by itself when the widget is destroyed, which keeps the delete in show() valid
    // even if the page went some other way.
    QPointer<QWidget> page;
    QStringList opened;
    std::any openedWith;
    int backs = 0;
    int exports = 0;
    // Counts calls to applyQualityInMeeting; the other two counters belong to the log export and
    // back callbacks in the same way.
    int cameraRestarts = 0;
};

TEST_F(CompactSettingsPagesTest, TheListOpensItsTopicsByRouteAndHasNoBack)
{
    show(u"appSettingsPageName"_s);
    EXPECT_EQ(page->findChild<QWidget *>(u"compactSettingsBack"_s), nullptr);
    EXPECT_EQ(childNamed<ui::KitLabel>(page, u"compactSettingsTitle"_s)->text(), u"Настройки"_s);
    grab(u"compact_settings_list"_s);
    // All four taps land on one page, because opening a route only adds it to the list; the
    // comparison below therefore checks their order too.
    for (const QString &route : {u"generalSettingsPageName"_s, u"audioSettingsPageName"_s,
                                 u"videoSettingsPageName"_s, u"appInfoPageName"_s})
        ASSERT_NO_FATAL_FAILURE(tap(u"topic:"_s + route));
    EXPECT_EQ(opened, (QStringList{u"generalSettingsPageName"_s, u"audioSettingsPageName"_s,
                                   u"videoSettingsPageName"_s, u"appInfoPageName"_s}));

    // A topic page does have the back button. It reports through the callback and does not close
    // the page itself.
    show(u"generalSettingsPageName"_s);
    ASSERT_NO_FATAL_FAILURE(tap(u"compactSettingsBack"_s));
    EXPECT_EQ(backs, 1);
}

TEST_F(CompactSettingsPagesTest, TheBackgroundPickerFollowsTheThemeAndStoresItsTheme)
{
    show(u"appSettingsPageName"_s);
    ASSERT_NO_FATAL_FAILURE(tap(u"theme:dark"_s));
    QList<settings::AppBackgroundTile *> shown = tiles();
    ASSERT_EQ(shown.size(), 6);
    EXPECT_EQ(shown[0]->image(), core::defaultDarkBackground());
    EXPECT_TRUE(shown[0]->isSelected()) << "the stored dark picture";
    // Together with the line above: the default is selected and nothing else is.
    EXPECT_EQ(std::ranges::count_if(shown, &settings::AppBackgroundTile::isSelected), 1);
    EXPECT_EQ(shown[3]->image().xBlurIntensity, 40.0);

    // Copied before the click, since the selection may replace the tiles and the model is still
    // needed for the later checks.
    const core::BackgroundImageModel chosen = shown[2]->image();
    QTest::mouseClick(shown[2], Qt::LeftButton, {}, shown[2]->rect().center());
    EXPECT_EQ(settings->state().darkBgImageModel, chosen);
    EXPECT_EQ(log.entries().last().description, u"Dark background changed to "_s + chosen.bgPath);
    ASSERT_TRUE(tiles()[2]->isSelected());
    grab(u"compact_settings_dark_backgrounds"_s);

    ASSERT_NO_FATAL_FAILURE(tap(u"theme:light"_s));
    // The tiles now show the light pictures, so the pointers gathered under the dark theme are
    // replaced before use.
    shown = tiles();
    EXPECT_EQ(shown[0]->image(), core::defaultLightBackground());
    EXPECT_TRUE(shown[0]->isSelected());
    const core::BackgroundImageModel light = shown[5]->image();
    QTest::mouseClick(shown[5], Qt::LeftButton, {}, shown[5]->rect().center());
    // One reload checks three things: the light picture at index 5, the dark one at index 2 chosen
    // before the theme changed, and the theme itself.
    const AppConfigState stored = restarted()->state();
    EXPECT_EQ(stored.lightBgImageModel, light);
    EXPECT_EQ(stored.darkBgImageModel, chosen) << "each theme keeps its own picture";
    EXPECT_EQ(stored.themeMode, core::ThemeMode::light);
}

TEST_F(CompactSettingsPagesTest, TheCompactFormUsesItsOwnCutsOfThePictures)
{
    // Set before the choices are requested, as the flag decides which set of picture paths is
    // returned.
    core::overridePlatformFlags(core::PlatformFlags{.isCompactPlatform = true});
    const auto dark = core::darkBackgroundChoices();
    ASSERT_EQ(dark.size(), 6);
    for (const auto &image : dark)
        EXPECT_TRUE(image.bgPath.startsWith(u"assets/background/mobile/dark/"_s))
            << image.bgPath.toStdString();
    EXPECT_EQ(dark[3].bgPath, u"assets/background/mobile/dark/bg_dark_48.svg"_s);
    EXPECT_EQ(dark[0], core::defaultDarkBackground());
    // The ":/" prefix looks in the resources built into the program, so a listed picture that was
    // never added to them fails here.
    for (const auto &image : core::lightBackgroundChoices() + dark)
        EXPECT_TRUE(QFile::exists(u":/"_s + image.bgPath)) << image.bgPath.toStdString();
}

TEST_F(CompactSettingsPagesTest, EverySwitchIsStoredAtOnce)
{
    struct Case {
        QString route;
        QString row;
        // A plain function pointer is enough because the lambdas capture nothing. Each gives the
        // value the switch should show, not always the raw field.
        bool (*read)(const AppConfigState &);
    };
    // The leaveFeedback row is inverted: with hideFeedbackPage false the switch is on, and
    // flipping it off stores true.
    const Case cases[] = {
        {u"generalSettingsPageName"_s, u"sendReactions"_s,
         [](const AppConfigState &c) { return c.isReactionsMenuVisible; }},
        {u"generalSettingsPageName"_s, u"animatedReactions"_s,
         [](const AppConfigState &c) { return c.isAnimatedReactionsEnabled; }},
        {u"generalSettingsPageName"_s, u"seeReactions"_s,
         [](const AppConfigState &c) { return c.isReactionsRainVisible; }},
        {u"generalSettingsPageName"_s, u"leaveWhenEveryoneLeft"_s,
         [](const AppConfigState &c) { return c.leaveRoomWhenEveryoneLeft; }},
        {u"generalSettingsPageName"_s, u"leaveFeedback"_s,
         [](const AppConfigState &c) { return !c.hideFeedbackPage; }},
        {u"audioSettingsPageName"_s, u"micOnEntry"_s,
         [](const AppConfigState &c) { return c.isMicEnabled; }},
        {u"videoSettingsPageName"_s, u"cameraOnEntry"_s,
         [](const AppConfigState &c) { return c.isCameraEnabled; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row.toStdString());
        show(c.route);
        // Read from the state instead of written as a literal, so the test holds whatever the
        // default is.
        const bool before = c.read(settings->state());
        auto *toggle = childNamed<QWidget>(page, c.row)->findChild<ui::AppSwitch *>();
        EXPECT_EQ(toggle->value(), before);
        ASSERT_NO_FATAL_FAILURE(flip(c.row));
        EXPECT_EQ(c.read(settings->state()), !before);
        // Reads the same switch object again, so the page has to keep its switch alive when the
        // setting changes.
        EXPECT_EQ(toggle->value(), !before);
        EXPECT_TRUE(settings->persists());
        // A separate load shows that the flip alone caused the write, with no later change needed
        // to push it out.
        EXPECT_EQ(c.read(restarted()->state()), !before) << "stored without another change";
    }
}

TEST_F(CompactSettingsPagesTest, TheUnbuiltEntriesAreOffAndSaySo)
{
    // The titles are compared in English, so the locale is set before the first page is built.
    settings->setAppLocale(core::canonicalLocale(u"en"_s, {}));
    const std::tuple<QString, QString, QString> unbuilt[] = {
        {u"generalSettingsPageName"_s, u"confirmLeaving"_s,
         u"Confirm when leaving room \n(in development)"_s},
        {u"generalSettingsPageName"_s, u"notifications"_s, u"Notifications (in development)"_s},
        {u"generalSettingsPageName"_s, u"reminders"_s, u"Reminders (in development)"_s},
        {u"audioSettingsPageName"_s, u"noiseSuppression"_s,
         u"Noise suppression (in development)"_s},
        {u"videoSettingsPageName"_s, u"framing"_s, u"Framing (in development)"_s},
    };
    for (const auto &[route, row, title] : unbuilt) {
        SCOPED_TRACE(row.toStdString());
        show(route);
        auto *owner = childNamed<QWidget>(page, row);
        // Takes the first label found in the row, which has to be its title.
        EXPECT_EQ(owner->findChild<ui::KitLabel *>()->text(), title);
        auto *toggle = owner->findChild<ui::AppSwitch *>();
        EXPECT_FALSE(toggle->value());
        EXPECT_FALSE(toggle->isEnabled());
    }
    grab(u"compact_settings_video"_s);
    show(u"generalSettingsPageName"_s);
    grab(u"compact_settings_general"_s);
}

TEST_F(CompactSettingsPagesTest, TheDefaultLayoutOffersSpeakerAndStandardOnly)
{
    show(u"generalSettingsPageName"_s);
    ASSERT_NO_FATAL_FAILURE(tap(u"topic:roomLayoutSettingsPageName"_s));
    ASSERT_EQ(opened, QStringList{u"roomLayoutSettingsPageName"_s});
    // Plays the router's part: the route recorded by the tap is opened here.
    show(opened.last());
    QStringList rows;
    // A star marks the selected row, so one comparison covers the names, the order, the selection
    // and the absence of a third layout.
    for (auto *row : page->findChildren<ui::CheckmarkItem *>())
        rows.append(row->objectName() + (row->selected() ? u"*"_s : QString()));
    EXPECT_EQ(rows, (QStringList{u"layout:speaker*"_s, u"layout:gallery"_s}));
    ASSERT_NO_FATAL_FAILURE(tap(u"layout:gallery"_s));
    // Lets a rebuild triggered by the choice finish before the row is looked up again by name.
    settle();
    EXPECT_TRUE(childNamed<ui::CheckmarkItem>(page, u"layout:gallery"_s)->selected());
    EXPECT_EQ(restarted()->state().roomLayoutType, core::RoomLayoutType::gallery);
}

TEST_F(CompactSettingsPagesTest, TheLanguageMenuShowsFlagsAndRetitlesThePage)
{
    show(u"generalSettingsPageName"_s);
    auto *menu = childNamed<settings::LanguageMenu>(page, u"languageMenu"_s)->panel();
    EXPECT_EQ(childNamed<ui::KitLabel>(menu, u"languageShown"_s)->text(), u"Русский"_s);
    EXPECT_EQ(settings::languageFlag(u"en"_s), u"assets/country_flag_icons/greatbritain.svg"_s);
    // A language without a flag gives nullopt, not a path to a picture that does not exist.
    EXPECT_EQ(settings::languageFlag(u"de"_s), std::nullopt);
    EXPECT_TRUE(QFile::exists(u":/assets/country_flag_icons/greatbritain.svg"_s));
    menu->tapAnchor();
    // menu() is null until the popup exists. The further wait of kOpenMs lets the opening
    // animation end before an item is clicked.
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->menu() != nullptr; }, 2000));
    QTest::qWait(ui::PopupMenuPanel::kOpenMs);
    EXPECT_NE(menu->menu()->findChild<QWidget *>(u"language:ru"_s), nullptr);
    auto *english = childNamed<QWidget>(menu->menu(), u"language:en"_s);
    QTest::mouseClick(english, Qt::LeftButton, {}, english->rect().center());
    EXPECT_EQ(settings->state().appLocale.languageCode, u"en"_s);
    EXPECT_EQ(log.entries().last().description, u"Locale changed to en"_s);
    settle();
    // Both labels are looked up afresh through the page, as the locale change may have replaced
    // the widgets, including the menu held above.
    EXPECT_EQ(childNamed<ui::KitLabel>(page, u"compactSettingsTitle"_s)->text(), u"General"_s);
    EXPECT_EQ(childNamed<ui::KitLabel>(page, u"languageShown"_s)->text(), u"English"_s);
}

TEST_F(CompactSettingsPagesTest, AQualityFromTheVideoPageIsStoredOnly)
{
    show(u"videoSettingsPageName"_s);
    ASSERT_NO_FATAL_FAILURE(tap(u"topic:outputVideoQualitySettingsName"_s));
    ASSERT_EQ(opened, QStringList{u"outputVideoQualitySettingsName"_s});
    // The pointer form of any_cast gives null on a wrong type instead of throwing. The result
    // points into openedWith, so it is valid only until the next route is recorded.
    const auto *args = std::any_cast<settings::VideoQualitySettingsArgs>(&openedWith);
    ASSERT_NE(args, nullptr);
    EXPECT_FALSE(args->fromMeeting);
    show(opened.last(), openedWith);
    ASSERT_NO_FATAL_FAILURE(tap(u"quality:p720"_s));
    EXPECT_EQ(restarted()->state().videoOutputQuality, VideoOutputQuality::p720);
    // Follows from fromMeeting being false: outside a meeting the choice goes to the settings and
    // applyQualityInMeeting is not called.
    EXPECT_EQ(cameraRestarts, 0) << "no camera track is touched";
}

TEST_F(CompactSettingsPagesTest, AnOutputIsChosenHereAndAPhoneHasNoChoice)
{
    engine->setDevices({{u"speaker-1"_s, u"Test speaker"_s, platform::media::kAudioOutputKind, {}},
                        {u"usb-headset"_s, u"USB"_s, platform::media::kAudioOutputKind, {}}});
    // The device list reaches the hardware state some time after the engine changes, so the page
    // is built only once both outputs are there.
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return hardware->state().audioOutputs.size() == 2; }, 5000));
    show(u"audioSettingsPageName"_s);
    ASSERT_NO_FATAL_FAILURE(tap(u"audioOutput:usb-headset"_s));
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return hardware->state().selectedAudioOutput->deviceId == u"usb-headset"_s; },
        2000));
    grab(u"compact_settings_audio"_s);

    core::overridePlatformFlags(
        core::PlatformFlags{.isCompactPlatform = true, .isPhonePlatform = true});
    // The page is built again under the phone flags. The microphone row still being present shows
    // that the missing output row is not just an empty page.
    show(u"audioSettingsPageName"_s);
    EXPECT_EQ(page->findChild<QWidget *>(u"audioOutput:usb-headset"_s), nullptr);
    EXPECT_NE(page->findChild<QWidget *>(u"micOnEntry"_s), nullptr);
}

TEST_F(CompactSettingsPagesTest, TheInformationAndLogRowsReachTheirServices)
{
    std::vector<settings::SettingsDocument> documents;
    show(u"generalSettingsPageName"_s);
    ASSERT_NO_FATAL_FAILURE(tap(u"exportLogs"_s));
    EXPECT_EQ(exports, 1);

    // Built by hand because show() has no way to pass in openDocument. The navigation callbacks
    // are empty: these rows are expected to use the service alone.
    delete page;
    settings::SettingsServices given = services();
    given.openDocument = [&documents](QWidget *, settings::SettingsDocument document) {
        documents.push_back(document);
    };
    page = settings::makeCompactSettingsPage(u"appInfoPageName"_s, {}, given, {}, {});
    page->setParent(host.get());
    page->show();
    ASSERT_NO_FATAL_FAILURE(tap(u"document:terms"_s));
    ASSERT_NO_FATAL_FAILURE(tap(u"document:privacy"_s));
    EXPECT_EQ(documents, (std::vector{settings::SettingsDocument::termsOfUse,
                                      settings::SettingsDocument::confidentiality}));
}

TEST_F(CompactSettingsPagesTest, TheAgreementPageClosesOnlyOnceTicked)
{
    int closed = 0;
    // show() is not used here, so the host has to be sized and shown first; the terms page is its
    // direct child and taps find it by name.
    showHost();
    auto *terms = new settings::UpdatedTermsOfUsePage(
        services(), [&closed] { ++closed; }, host.get());
    terms->resize(host->size());
    terms->show();
    ASSERT_NO_FATAL_FAILURE(tap(u"termsConfirm"_s));
    // The press with the box unticked must have no effect, so the count is checked before the box
    // is touched.
    EXPECT_EQ(closed, 0);
    ASSERT_NO_FATAL_FAILURE(tap(u"termsAccepted"_s));
    // Ticking is stored at once, before any confirmation; the second press then closes exactly
    // once.
    ASSERT_TRUE(settings->state().isAgreeWithNewTermsOfUse);
    ASSERT_NO_FATAL_FAILURE(tap(u"termsConfirm"_s));
    EXPECT_EQ(closed, 1);
    // The page can still be pictured, because closing here only raises the counter and removes
    // nothing.
    grab(u"compact_settings_terms"_s);
}

} // namespace
} // namespace kelvara::testing
