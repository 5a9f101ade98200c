#include "base/values/json_form.h"
#include "core/window/main_window_setup.h"
#include "core/window/window_layout_keeper.h"
#include "support/manual_clock.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::core {
namespace {

TEST(WindowGeometryJson, WritesRealsAndReadsItsOwnForm)
{
    const WindowGeometry geometry{QSizeF(800, 800), QPointF(0, 0), false};
    const Json json = windowGeometryToJson(geometry);
    EXPECT_EQ(
        json.dump(),
        R"({"size":{"width":800.0,"height":800.0},"position":{"dx":0.0,"dy":0.0},"lastIsFullScreen":false})");
    EXPECT_EQ(windowGeometryFromJson(json), geometry);
}

TEST(WindowGeometryJson, RefusesLayoutsNotWrittenByItsWriter)
{
    const char *refused[] = {
        R"({"size":{"width":800,"height":800},"position":{"dx":0.0,"dy":0.0},"lastIsFullScreen":false})",
        R"({"size":{"width":800.0},"position":{"dx":0.0,"dy":0.0},"lastIsFullScreen":false})",
        R"({"size":{"width":800.0,"height":800.0},"position":{"dx":0.0,"dy":0.0}})",
        R"({"size":{"width":800.0,"height":800.0},"position":[0.0,0.0],"lastIsFullScreen":false})",
        R"({"size":{"width":800.0,"height":800.0},"position":{"dx":0.0,"dy":0.0},"lastIsFullScreen":false,"lastIsMaximized":1})",
        R"([1])",
        // Numbers a window frame cannot hold.
        R"({"size":{"width":1e300,"height":800.0},"position":{"dx":0.0,"dy":0.0},"lastIsFullScreen":false})",
        R"({"size":{"width":800.0,"height":800.0},"position":{"dx":2147483000.0,"dy":0.0},"lastIsFullScreen":false})",
        R"({"size":{"width":800.0,"height":800.0},"position":{"dx":0.0,"dy":-3e9},"lastIsFullScreen":false})",
    };
    for (const char *text : refused)
        EXPECT_FALSE(windowGeometryFromJson(Json::parse(text)).has_value()) << text;
}

TEST(KeptOnScreen, MovesAWindowLeftOnAScreenThatIsGone)
{
    const QList<QRect> screens{QRect(0, 0, 1920, 1080)};
    const QRect visible(100, 100, 900, 900);
    EXPECT_EQ(keptOnScreen(visible, screens), visible);
    const QRect partly(1300, 100, 900, 900); // more than half still visible
    EXPECT_EQ(keptOnScreen(partly, screens), partly);
    const QRect gone(3000, 200, 900, 900); // was on a second monitor
    const QRect kept = keptOnScreen(gone, screens);
    EXPECT_TRUE(screens.first().contains(kept));
    EXPECT_EQ(kept.size(), gone.size());
    const QRect huge(-5000, 0, 4000, 3000);
    EXPECT_TRUE(screens.first().contains(keptOnScreen(huge, screens)));
}

class WindowLayoutTest : public ::testing::Test {
protected:
    std::shared_ptr<WindowLayoutStore> store()
    {
        auto opened = QCoro::waitFor(WindowLayoutStore::open(m_worker, m_dir.path()));
        EXPECT_TRUE(opened.has_value());
        return *opened;
    }

    QTemporaryDir m_dir;
    std::shared_ptr<SerialWorker> m_worker = std::make_shared<SerialWorker>(u"test-storage"_s);
};

TEST_F(WindowLayoutTest, AFirstRunOpensMaximizedOverA800By800Window)
{
    EXPECT_EQ(store()->load(), std::nullopt);
    QWidget window;
    setUpMainWindow(window, std::nullopt);
    EXPECT_TRUE(window.isMaximized());
    EXPECT_EQ(window.minimumSize(), QSize(800, 600));
    window.showNormal();
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_EQ(window.size(), QSize(800, 800).boundedTo(screen).expandedTo(QSize(800, 600)));
}

TEST_F(WindowLayoutTest, ASavedLayoutIsRestoredAsItWasLeft)
{
    QWidget placed;
    setUpMainWindow(placed, WindowGeometry{QSizeF(900, 820), QPointF(40, 30), false});
    EXPECT_FALSE(placed.isMaximized());
    EXPECT_EQ(placed.size(), QSize(900, 820));
    EXPECT_EQ(placed.pos(), QPoint(40, 30));

    for (const auto &[fullScreen, maximized] : {std::pair{true, false}, std::pair{false, true}}) {
        QWidget filled;
        setUpMainWindow(filled,
                        WindowGeometry{QSizeF(900, 820), QPointF(40, 30), fullScreen, maximized});
        EXPECT_TRUE(filled.isMaximized());
        EXPECT_FALSE(filled.isFullScreen()); // full screen reopens maximized
    }
}

TEST_F(WindowLayoutTest, AMaximizedWindowIsSavedAsMaximizedOverItsNormalGeometry)
{
    QWidget window;
    setUpMainWindow(window, WindowGeometry{QSizeF(900, 700), QPointF(40, 30), false});
    window.showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isMaximized(); }, 1000));
    const WindowGeometry saved = currentWindowGeometry(window);
    EXPECT_TRUE(saved.lastIsMaximized);
    EXPECT_FALSE(saved.lastIsFullScreen);
    EXPECT_EQ(saved.size, QSizeF(900, 700));
    EXPECT_EQ(windowGeometryFromJson(windowGeometryToJson(saved)), saved);
}

TEST_F(WindowLayoutTest, ClosingSavesTheLayoutForTheNextStart)
{
    auto layouts = store();
    auto *window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    setUpMainWindow(*window, WindowGeometry{QSizeF(1000, 850), QPointF(60, 50), false});
    auto *keeper = new WindowLayoutKeeper(*window, layouts);
    QSignalSpy saved(keeper, &WindowLayoutKeeper::layoutSaved);
    QPointer<QWidget> alive(window);

    window->close();
    EXPECT_TRUE(alive); // held until the layout is on disk
    // The save may have answered before the close returned: count, do not wait for a second.
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved.count() > 0; }, 5000));
    kelvara::testing::ManualClock::settle();
    EXPECT_FALSE(alive) << "closed once saved, and gone";

    EXPECT_EQ(store()->load(), (WindowGeometry{QSizeF(1000, 850), QPointF(60, 50), false}));
}

// A store that cannot keep anything answers at once, inside the close the keeper holds.
TEST_F(WindowLayoutTest, AWindowClosesEvenWhenItsLayoutCannotBeKept)
{
    auto refusing = std::make_shared<WindowLayoutStore>(std::make_shared<JsonBox>(
        m_worker, m_dir.filePath(u"windowLayoutBox.json"_s), Json::object(), false));
    QWidget window;
    setUpMainWindow(window, WindowGeometry{QSizeF(1000, 850), QPointF(60, 50), false});
    auto *keeper = new WindowLayoutKeeper(window, refusing);
    QSignalSpy saved(keeper, &WindowLayoutKeeper::layoutSaved);
    window.close();
    EXPECT_EQ(saved.count(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 1000));
}

TEST_F(WindowLayoutTest, AnUnreadableStoredLayoutOpensAsAFirstRun)
{
    auto box = QCoro::waitFor(JsonBox::open(m_worker, m_dir.path(), u"windowLayoutBox"_s));
    QCoro::waitFor((*box)->put("windowLayout", R"({"size":{"width":800,"height":800}})"));
    EXPECT_EQ(store()->load(), std::nullopt);
    QCoro::waitFor((*box)->put("windowLayout", 42));
    EXPECT_EQ(store()->load(), std::nullopt);
}

TEST_F(WindowLayoutTest, ShowWindowRestoresAMinimizedWindow)
{
    QWidget window;
    window.show();
    window.showMinimized();
    showWindow(window);
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
}

} // namespace
} // namespace kelvara::core
