/*
 * Tests the settings window as a user meets it: its layout at several host widths, its painted
 * card, the sections offered from home and from a meeting, and what a change does to settings,
 * devices, log and storage. Most tests call open, move with select, change something with flip or
 * choose, and then compare the running state with restarted, which reads the stored one. Tests
 * that need extra callbacks change a copy of services() and create the window themselves. Events
 * are run after a section change, so that the new page is in place before its widgets are looked
 * up.
 */
#include "settings_window_fixture.h"

#include "support/png_grab.h"

#include "features/settings/ui/updated_terms_dialog.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/dropdowns.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

using core::SettingsFrom;
using core::SettingsOption;

class SettingsWindowTest : public SettingsWindowFixture {
protected:
    void flip(const QString &row)
    {
        auto *owner = host->findChild<QWidget *>(row);
        ASSERT_NE(owner, nullptr) << row.toStdString();
        auto *toggle = owner->findChild<ui::AppSwitch *>();
        QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());
    }
    // The entry is found by a name derived from the enum value, which works with the tabs as well
    // as with the side menu. The assertion at the end stops a test whose click did not lead to the
    // section.
    void select(SettingsOption section)
    {
        tap(u"section:"_s + values::textOfName(values::enumName(section)));
        ASSERT_EQ(window->section(), section);
    }
    // Keeps the order in which the window offers the sections, so comparing the result checks
    // order as well as content.
    std::vector<SettingsOption> listed() const
    {
        std::vector<SettingsOption> sections;
        for (const auto &entry : window->sections())
            sections.push_back(entry.section);
        return sections;
    }
};

TEST_F(SettingsWindowTest, TheHostWidthChoosesTabsOrSideMenu)
{
    struct Case {
        int width;
        bool wide;
        QSize most;
    };
    // 999 and 1000 lie on the two sides of the change from tabs to side menu; 1400 is wide enough
    // for the window to reach its largest width.
    for (const Case &c : {Case{999, false, {632, 738}}, Case{1000, true, {952, 738}},
                          Case{1400, true, {1088, 738}}}) {
        SCOPED_TRACE(c.width);
        open(SettingsFrom::home, c.width);
        host->resize(c.width, 800);
        EXPECT_EQ(window->isWide(), c.wide);
        EXPECT_EQ(shown(u"sectionsMenu"_s), c.wide);
        EXPECT_EQ(shown(u"sectionsTabs"_s), !c.wide);
        // The window gets the smaller of its largest size and the host less a margin. In width,
        // 999 gives min(632, 951) = 632, 1000 gives min(952, 952) = 952, and 1400 gives min(1088,
        // 1352) = 1088. The height is min(738, 752) = 738 in all three cases.
        EXPECT_EQ(window->size(), c.most.boundedTo(QSize(c.width - 48, 752)));
        grabToPng(*window, u"settings_window_"_s + QString::number(c.width));
        window->selectSection(SettingsOption::audio);
        QCoreApplication::processEvents();
        grabToPng(*window, u"settings_audio_"_s + QString::number(c.width));
        // shown searches below host, so the old window has to be gone before the next one is
        // opened.
        delete window;
    }
    open(SettingsFrom::home, 1200);
    // Crosses the border with the window already open, a path the cases above do not take because
    // they open at their final width.
    host->resize(999, 800);
    EXPECT_FALSE(window->isWide()) << "a narrower window turns the menu into tabs";
    EXPECT_EQ(window->section(), SettingsOption::general);
}

// Over a host filled in this colour, a card's corners show it.
const QColor kUnder(200, 30, 30);

// Compares single pixels of a picture of the host with the colours expected of the card. The card
// must be a direct child of the host, because geometry() is relative to the parent and serves here
// as a position in the picture; this also needs one picture pixel per widget unit.
void expectCard(const QImage &frame, const QWidget &card)
{
    const auto &colors = ui::appUiColorsOf(&card);
    const QRect place = card.geometry();
    const int w = place.width();
    const int h = place.height();
    const auto expectAt = [&](std::initializer_list<QPoint> points, const QColor &colour) {
        for (const QPoint point : points)
            EXPECT_EQ(frame.pixelColor(place.topLeft() + point), colour)
                << point.x() << ',' << point.y();
    };
    // The last column inside a card of width w is w - 1, so a card 1088 wide is probed at 0 and
    // 1087. These four pixels lie outside the rounding and belong to the host.
    expectAt({QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)}, kUnder);
    // Besides the middle of each side, two points 20 pixels from a corner are probed, where the
    // rounding must be over and the straight border must have begun.
    expectAt({QPoint(w / 2, 0), QPoint(w / 2, h - 1), QPoint(0, h / 2), QPoint(w - 1, h / 2),
              QPoint(0, 20), QPoint(w - 1, h - 20)},
             colors.outlineNeutral);
    // Eight pixels in from a side the border has ended and the fill of the card shows.
    expectAt({QPoint(w / 2, 8), QPoint(w / 2, h - 8), QPoint(8, h / 2), QPoint(w - 8, h / 2)},
             colors.cardBackground);
}

// The card is painted in parts (its rounded rows, and an opaque inside the window under it
// skips): every part must be there at each form and on a card without that inside, and the
// corners must show what is under it.
TEST_F(SettingsWindowTest, TheCardShowsTheWindowAtItsCornersAndItsBorderAllRound)
{
    // The palette colour and the automatic fill make the host paint kUnder behind the card, a
    // colour that can be told from the border and the fill.
    QPalette under = host->palette();
    under.setColor(QPalette::Window, kUnder);
    host->setPalette(under);
    host->setAutoFillBackground(true);
    open(SettingsFrom::home, 1280);
    // The same window serves both widths, so the second pass also checks the painting after the
    // menu has turned into tabs.
    for (int width : {1280, 999}) {
        SCOPED_TRACE(width);
        host->resize(width, 800);
        expectCard(host->grab().toImage(), *window);
    }
    // Removed before the dialog is shown, so that the next picture holds one card.
    delete window;
    SCOPED_TRACE("the terms dialog");
    auto *terms = new settings::UpdatedTermsOfUseDialog(services(), host.get());
    terms->show();
    expectCard(host->grab().toImage(), *terms);
}

TEST_F(SettingsWindowTest, OpenedFromHomeItOpensNoCamera)
{
    open(SettingsFrom::home);
    // general is the section the window opens with, so it comes last; in this order each click is
    // a real change of section.
    for (SettingsOption section : {SettingsOption::video, SettingsOption::audio,
                                   SettingsOption::info, SettingsOption::general}) {
        ASSERT_NO_FATAL_FAILURE(select(section));
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(engine->cameraOpens(), 0);
}

// Where the virtual-background page is listed, its preview camera is asked for only once that
// page is chosen, never by the window opening from home.
TEST_F(SettingsWindowTest, OnlyTheBackgroundPageAsksForThePreviewCamera)
{
    int previews = 0;
    settings::SettingsServices given = services();
    // With this flag the list gains virtualBackground as its second entry; the list with plain
    // services lacks it.
    given.otherDesktopPlatform = true;
    // Counts the requests and returns a null holder, so the page gets no camera and has to show
    // the access panel instead.
    given.makePreview = [&previews] {
        ++previews;
        return std::shared_ptr<settings::VirtualBgPreviewHolder>();
    };
    host->resize(1280, 800);
    host->show();
    window = new settings::SettingsWindow(given, SettingsFrom::home, host.get(), host.get());
    window->show();
    EXPECT_EQ(listed(),
              (std::vector{SettingsOption::general, SettingsOption::virtualBackground,
                           SettingsOption::video, SettingsOption::audio, SettingsOption::info}));
    // Visiting the other four sections first separates the two causes: the count is still 0 after
    // them and becomes 1 with the background page.
    for (SettingsOption section : {SettingsOption::video, SettingsOption::audio,
                                   SettingsOption::info, SettingsOption::general}) {
        ASSERT_NO_FATAL_FAILURE(select(section));
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(previews, 0);
    ASSERT_NO_FATAL_FAILURE(select(SettingsOption::virtualBackground));
    QCoreApplication::processEvents();
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(shown(u"cameraAccessPanel"_s)) << "no camera: the way to the system settings";
}

TEST_F(SettingsWindowTest, LongRightToLeftOrMissingDevicesLeaveTheLayoutAlone)
{
    const QString longName = QString(500, u'm');
    const QString rightToLeft = u"מיקרופון חיצוני"_s;
    // This replaces the whole list, so cameras and outputs vanish too. The wait for empty outputs
    // therefore tells that the new list has arrived.
    engine->setDevices({{u"mic-long"_s, longName, platform::media::kAudioInputKind, {}},
                        {u"mic-rtl"_s, rightToLeft, platform::media::kAudioInputKind, {}}});
    ASSERT_TRUE(QTest::qWaitFor([this] { return hardware->state().audioOutputs.isEmpty(); }, 5000));
    open(SettingsFrom::home, 999);
    // Taken before the audio page appears and compared after the name of 500 characters has been
    // chosen, so a box that grew with its text would show up as a wider window.
    const QSize size = window->size();
    ASSERT_NO_FATAL_FAILURE(select(SettingsOption::audio));
    QCoreApplication::processEvents();
    EXPECT_EQ(offered(u"microphoneDropdown"_s), (QStringList{longName, rightToLeft}));
    ASSERT_NO_FATAL_FAILURE(choose(u"microphoneDropdown"_s, longName));
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return hardware->state().selectedAudioInput->deviceId == u"mic-long"_s; }, 2000));
    QCoreApplication::processEvents();
    EXPECT_EQ(window->size(), size);
    auto *microphone = host->findChild<ui::AppDropdown *>(u"microphoneDropdown"_s);
    EXPECT_LE(microphone->width(), window->page()->width());
    grabToPng(*window, u"settings_audio_long_names"_s);
}

TEST_F(SettingsWindowTest, FromAMeetingTheHomeOnlyControlsAreMissing)
{
    struct Case {
        SettingsFrom origin;
        std::vector<SettingsOption> sections;
        bool homeControls;
    };
    // These controls belong to the general section, so they are checked before another section is
    // selected.
    const QStringList homeOnly = {u"layout:gallery"_s, u"leaveWhenEveryoneLeft"_s,
                                  u"leaveFeedback"_s, u"confirmLeaving"_s};
    for (const Case &c :
         {Case{SettingsFrom::home,
               {SettingsOption::general, SettingsOption::video, SettingsOption::audio,
                SettingsOption::info},
               true},
          Case{SettingsFrom::room,
               {SettingsOption::general, SettingsOption::video, SettingsOption::audio},
               false}}) {
        SCOPED_TRACE(values::enumName(c.origin));
        open(c.origin);
        EXPECT_EQ(listed(), c.sections);
        EXPECT_EQ(window->section(), SettingsOption::general);
        for (const QString &name : homeOnly)
            EXPECT_EQ(shown(name), c.homeControls) << name.toStdString();
        // Two controls expected from both origins. They show that a missing control above is left
        // out on purpose and not lost with an empty page.
        EXPECT_TRUE(shown(u"seeReactions"_s));
        EXPECT_TRUE(shown(u"exportLogs"_s));
        ASSERT_NO_FATAL_FAILURE(select(SettingsOption::audio));
        QCoreApplication::processEvents();
        EXPECT_EQ(shown(u"micOnEntry"_s), c.homeControls);
        EXPECT_TRUE(shown(u"spaceKey"_s));
        ASSERT_NO_FATAL_FAILURE(select(SettingsOption::video));
        QCoreApplication::processEvents();
        EXPECT_EQ(shown(u"cameraOnEntry"_s), c.homeControls);
        delete window;
        QCoreApplication::processEvents();
    }
}

TEST_F(SettingsWindowTest, AMeetingChangeHoldsForTheProcessAndAHomeChangeStoresIt)
{
    open(SettingsFrom::room);
    ASSERT_NO_FATAL_FAILURE(flip(u"seeReactions"_s));
    EXPECT_FALSE(settings->state().isReactionsRainVisible);
    EXPECT_TRUE(restarted()->state().isReactionsRainVisible) << "not stored from a meeting";
    // The cubit outlives the window, so the next window starts from the value changed in the
    // meeting although the storage does not hold it.
    delete window;

    open(SettingsFrom::home);
    EXPECT_FALSE(
        host->findChild<QWidget *>(u"seeReactions"_s)->findChild<ui::AppSwitch *>()->value())
        << "the page shows the running value";
    // A change from home stores the whole state and not just its own field, which takes the
    // earlier meeting change into the storage.
    ASSERT_NO_FATAL_FAILURE(flip(u"leaveFeedback"_s));
    // Copied by value, because the cubit that restarted returns is destroyed at the end of this
    // statement.
    const core::AppConfigState stored = restarted()->state();
    EXPECT_TRUE(stored.hideFeedbackPage);
    EXPECT_FALSE(stored.isReactionsRainVisible) << "carried along by the stored change";
    EXPECT_EQ(log.entries().last().description, u"Hide feedback page toggled to true"_s);
}

TEST_F(SettingsWindowTest, EnglishRelabelsTheLanguagesAndLogsTheBareCode)
{
    open(SettingsFrom::home);
    // Languages are named in the language in use. The choice below therefore needs the Russian
    // label, and afterwards the same two rows read English and Russian.
    EXPECT_EQ(offered(u"languageDropdown"_s), (QStringList{u"Английский"_s, u"Русский"_s}));
    ASSERT_NO_FATAL_FAILURE(choose(u"languageDropdown"_s, u"Английский"_s));
    EXPECT_EQ(settings->state().appLocale.languageCode, u"en"_s);
    EXPECT_EQ(log.entries().last().description, u"Locale changed to en"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(offered(u"languageDropdown"_s), (QStringList{u"English"_s, u"Russian"_s}));
    EXPECT_EQ(window->findChild<ui::KitLabel *>(u"settingsTitle"_s)->text(), u"Settings"_s);
}

TEST_F(SettingsWindowTest, AnUnsupportedStoredLocaleIsNamedAndTheTextsStayRussian)
{
    // The drop-down offers two languages, so the unsupported one is set on the cubit directly,
    // before the window builds its texts.
    settings->setAppLocale({u"de"_s, {}});
    open(SettingsFrom::home);
    EXPECT_EQ(host->findChild<ui::AppDropdown *>(u"languageDropdown"_s)->boxText(),
              u"de Не поддерживается. Добавте в локализацию!"_s);
    EXPECT_EQ(window->findChild<ui::KitLabel *>(u"settingsTitle"_s)->text(), u"Настройки"_s);
}

TEST_F(SettingsWindowTest, TheSameMicrophoneAddsNothingTheSameCameraIsAddedAgain)
{
    open(SettingsFrom::home);
    ASSERT_NO_FATAL_FAILURE(select(SettingsOption::audio));
    QCoreApplication::processEvents();
    const QString microphone = hardware->state().selectedAudioInput->label;
    ASSERT_NO_FATAL_FAILURE(choose(u"microphoneDropdown"_s, microphone));
    // SetUp has already led to a selected microphone, so 0 shows that neither that first selection
    // nor choosing it again writes this record.
    EXPECT_EQ(records(protocol::LogEventType::selectedAudioInput), 0);
    // A different microphone does change the state, which proves that the drop-down works and that
    // the 0 above is no sign of a dead control.
    ASSERT_NO_FATAL_FAILURE(choose(u"microphoneDropdown"_s, u"Test microphone 2"_s));
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return hardware->state().selectedAudioInput->deviceId == u"mic-2"_s; }, 2000));

    ASSERT_NO_FATAL_FAILURE(select(SettingsOption::video));
    QCoreApplication::processEvents();
    const QString camera = hardware->state().selectedVideoInput->label;
    // Unlike the microphone, a camera that is already selected is passed on again and leaves one
    // record.
    ASSERT_NO_FATAL_FAILURE(choose(u"cameraDropdown"_s, camera));
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return records(protocol::LogEventType::selectedVideoInput) == 1; }, 2000));
}

TEST_F(SettingsWindowTest, TheQualityFromHomeIsStoredAndTheSameOneDoesNothing)
{
    std::vector<core::VideoOutputQuality> applied;
    host->resize(1280, 800);
    host->show();
    auto given = services();
    given.applyQualityInMeeting = [&](core::VideoOutputQuality q) { applied.push_back(q); };
    window = new settings::SettingsWindow(given, SettingsFrom::home, host.get(), host.get());
    window->show();
    window->selectSection(SettingsOption::video);
    QCoreApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(choose(u"qualityDropdown"_s, u"720p"_s));
    // Taken after the first choice of 720p, so the comparison below measures the repeated choice
    // alone.
    const qsizetype records = log.entries().size();
    ASSERT_NO_FATAL_FAILURE(choose(u"qualityDropdown"_s, u"720p"_s));
    EXPECT_EQ(log.entries().size(), records) << "the current quality writes nothing";
    EXPECT_EQ(restarted()->state().videoOutputQuality, core::VideoOutputQuality::p720);
    EXPECT_TRUE(applied.empty()) << "from home no track is touched";
}

} // namespace
} // namespace kelvara::testing
