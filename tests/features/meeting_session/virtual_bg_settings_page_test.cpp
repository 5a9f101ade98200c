// The settings window's virtual-background page over the real holders: the backgrounds holder on
// the local backend (the backgrounds fixture lives with the meeting's tests) and the preview
// camera on the test engine.
#include "features/meeting_session/backgrounds_fixture.h"

#include "features/meeting_session/state/devices/virtual_bg_preview_bloc.h"
#include "features/settings/domain/settings_texts.h"
#include "features/settings/ui/background_tile.h"
#include "features/settings/ui/virtual_bg_settings_page.h"
#include "platform/media/video_view.h"
#include "support/fake_permission_service.h"
#include "support/png_grab.h"
#include "support/settable_holder.h"
#include "ui_kit/controls/icons.h"

#include <QEnterEvent>
#include <QTest>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

namespace event = models::virtual_background_event;
using settings::BackgroundTile;

// One backgrounds holder serves the successive pages of a test, while each page gets its preview
// holder through makePreview. Guest status comes from a holder the test can set at will.
class VirtualBgSettingsPageTest : public BackgroundsFixture {
protected:
    void TearDown() override
    {
        // The page goes first because it uses the holder. Events it left queued run while the
        // holder still exists, and the base fixture is taken down last.
        page.reset();
        QCoreApplication::processEvents();
        bloc.reset();
        BackgroundsFixture::TearDown();
    }
    // The page from home over a started holder, not shown yet.
    void makePage(bool guest = false)
    {
        // The old page is gone before the guest status changes, so it does not react to the new
        // value. The holder is made once and kept, so a second page starts from the state the
        // first one left.
        page.reset();
        if (!bloc) {
            bloc = makeBloc();
            bloc->add(event::Init{});
        }
        settings::SettingsServices services;
        services.backgrounds = bloc;
        guests.set(guest);
        services.followGuest = [this](QObject *receiver, std::function<void(bool)> onGuest) {
            guests.watch(receiver, std::move(onGuest));
        };
        services.makePreview = [this]() -> std::shared_ptr<settings::VirtualBgPreviewHolder> {
            // Counts how often the page asks for a preview, which shows when it does so.
            ++previews;
            return std::make_shared<room::VirtualBgPreviewBloc>(
                permissions,
                [engine = engine]() -> QCoro::Task<platform::media::MediaResultOf<
                                        platform::media::Shared<platform::media::MediaEngine>>> {
                    co_return platform::media::Shared<platform::media::MediaEngine>{engine};
                });
        };
        page = std::make_unique<settings::VirtualBgSettingsPage>(services, core::SettingsFrom::home,
                                                                 settings::SettingsTexts::english);
        page->resize(716, 640);
    }
    // The keys follow the order in which the page gives its tiles, so a comparison also checks the
    // order of the grid.
    [[nodiscard]] QStringList shownKeys() const
    {
        QStringList keys;
        for (BackgroundTile *tile : page->tiles())
            keys.append(settings::backgroundOptionKey(tile->option()));
        return keys;
    }
    // Looks the tile up by object name and gives null when there is none, which the tests use to
    // check that a tile is absent.
    [[nodiscard]] BackgroundTile *tile(const QString &key) const
    {
        return page->findChild<BackgroundTile *>(u"background:"_s + key);
    }
    // The ASSERT returns from this function alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop as well.
    void tap(QWidget *target)
    {
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    }

    SettableHolder<bool> guests;
    std::shared_ptr<room::VirtualBackgroundBloc> bloc;
    std::unique_ptr<settings::VirtualBgSettingsPage> page;
    std::shared_ptr<FakePermissionService> permissions = std::make_shared<FakePermissionService>();
    int previews = 0;
};

TEST_F(VirtualBgSettingsPageTest, ThePreviewCameraLivesWithThePageAndTheGridSendsTheChoice)
{
    ASSERT_NO_FATAL_FAILURE(makePage());
    ASSERT_TRUE(waitUntil([&] { return !bloc->state().backgrounds.isEmpty(); }));
    // Lets queued work run first, so that a camera opened too early would be seen by the checks
    // below.
    QCoreApplication::processEvents();
    EXPECT_EQ(previews, 0) << "no camera before the page is shown";
    EXPECT_EQ(engine->openTracks(), 0);

    page->show();
    // The camera opens some time after the page is shown, so the wait is for a track in the
    // preview.
    ASSERT_TRUE(waitUntil([&] { return page->preview()->track() != nullptr; }));
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(engine->openTracks(), 1);

    // The three fixed tiles take places 0 to 2, so the backgrounds begin at index 3.
    QStringList expected{u"none:0"_s, u"blur:1"_s, u"add:-1"_s};
    for (const core::BackgroundOption &background : bloc->state().backgrounds)
        expected.append(settings::backgroundOptionKey(background));
    EXPECT_EQ(shownKeys(), expected) << "none, blur, add, then the holder's order";
    // Collects the marked tiles in a list, so that two marked at once fail the comparison as well
    // as none.
    const auto selectedKeys = [&] {
        QStringList keys;
        for (BackgroundTile *shown : page->tiles())
            if (shown->isSelected())
                keys.append(settings::backgroundOptionKey(shown->option()));
        return keys;
    };
    // The seeded list has a background whose id is blur's: only the chosen kind is marked.
    const QString before = settings::backgroundOptionKey(bloc->state().selectedBgOption);
    EXPECT_EQ(selectedKeys(), QStringList{before});
    // Picks a background not chosen yet, so that the tap makes a real change: if the one at index
    // 3 is the current choice, the one at 4 is taken, otherwise 3.
    const QString chosen = before == expected.at(3) ? expected.at(4) : expected.at(3);
    ASSERT_NO_FATAL_FAILURE(tap(tile(chosen)));
    ASSERT_TRUE(waitUntil(
        [&] { return settings::backgroundOptionKey(bloc->state().selectedBgOption) == chosen; }));
    // The state is waited for first and the tiles after it, since the page redraws in answer to
    // the holder.
    EXPECT_TRUE(waitUntil([&] { return selectedKeys() == QStringList{chosen}; }));
    grabToPng(*page, u"settings_virtual_background"_s);

    // The seeded system background has no delete button; an own one shows it while hovered.
    ASSERT_NE(tile(u"image:1"_s), nullptr);
    EXPECT_EQ(tile(u"image:1"_s)->deleteButton(), nullptr);
    BackgroundTile *own = tile(u"image:2"_s);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(own->deleteButton(), nullptr);
    EXPECT_FALSE(own->deleteButton()->isVisible());
    // The enter event is sent straight to the tile, so the test does not depend on where the real
    // pointer is.
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QCoreApplication::sendEvent(own, &enter);
    ASSERT_TRUE(own->deleteButton()->isVisible());
    ASSERT_NO_FATAL_FAILURE(tap(own->deleteButton()));
    // The tile goes only once the delete has come back through the holder's list, so this covers
    // the whole way from button to grid.
    EXPECT_TRUE(waitUntil([&] { return tile(u"image:2"_s) == nullptr; })) << "deleted";

    // The page is hidden but not destroyed, so hiding alone must stop the camera.
    page->hide();
    EXPECT_TRUE(waitUntil([&] { return engine->openTracks() == 0; })) << "the light goes off";
}

TEST_F(VirtualBgSettingsPageTest, AGuestAddsNothingAndATooLargeFileShowsItsPanelUntilCancelled)
{
    ASSERT_NO_FATAL_FAILURE(makePage(true));
    page->show();
    // None and blur are there without the backend's list, so two tiles are enough to start.
    ASSERT_TRUE(waitUntil([&] { return shownKeys().size() >= 2; }));
    EXPECT_EQ(tile(u"add:-1"_s), nullptr) << "no Add for a guest";
    // The Add tile is checked right after the change, with no wait: the page must follow the guest
    // status at once.
    guests.set(false);
    EXPECT_NE(tile(u"add:-1"_s), nullptr) << "signed in meanwhile: Add on the page shown";
    guests.set(true);
    EXPECT_EQ(tile(u"add:-1"_s), nullptr);

    // A new page for a signed-in user over the same holder, because the rest of the test needs the
    // Add tile.
    ASSERT_NO_FATAL_FAILURE(makePage());
    page->show();
    ASSERT_TRUE(waitUntil([&] { return tile(u"add:-1"_s) != nullptr; }));
    // 10 × 1024 × 1024 is 10,485,760, so this file is one byte over the limit.
    picked = fileOf(u"large.png"_s, 10'485'761);
    ASSERT_NO_FATAL_FAILURE(tap(tile(u"add:-1"_s)));
    ASSERT_TRUE(waitUntil([&] {
        auto *panel = page->findChild<QWidget *>(u"backgroundTooLarge"_s);
        return panel && panel->isVisible();
    }));
    EXPECT_TRUE(tile(u"none:0"_s)->isVisible()) << "the grid stays under the panel";
    // A tile can count as visible inside a grid squeezed to nothing, so the height is checked too.
    EXPECT_GT(tile(u"none:0"_s)->parentWidget()->height(), 0);
    grabToPng(*page, u"settings_virtual_background_too_large"_s);
    // If the button is missing, tap fails on the null pointer instead of clicking.
    ASSERT_NO_FATAL_FAILURE(tap(page->findChild<QWidget *>(u"cancelBackgroundUpload"_s)));
    EXPECT_TRUE(waitUntil([&] { return !bloc->state().uploadFailure.has_value(); }));
    // findChild also finds hidden widgets, so the panel has to be removed and not just hidden.
    EXPECT_TRUE(waitUntil([&] { return !page->findChild<QWidget *>(u"backgroundTooLarge"_s); }));
}

} // namespace
} // namespace kelvara::testing
