/*
 * Runs the document viewer from its two pure helpers up to the finished page. The sidecar reader
 * and the zoom toggle are called directly with small inputs, without a window. The page tests open
 * a PDF through a shared fixture, drive it with mouse clicks or direct calls, and read the result
 * back from the page counter, the zoom factor or the links handed out. Page moves and zooms take
 * time, so an expected change is polled for, while an expected standstill is checked after waiting
 * out the animation.
 */
#include "support/png_grab.h"
#include "support/themed_window_test.h"

#include "features/meetings/domain/document_links.h"
#include "features/meetings/domain/document_zoom.h"
#include "features/meetings/ui/document_link_area.h"
#include "features/meetings/ui/document_view_controller.h"
#include "features/meetings/ui/document_viewer_page.h"

#include <QPainter>
#include <QPdfView>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::meetings {
namespace {

TEST(DocumentLinks, TheSidecarGivesTopLeftAreasAndLeavesOutWhatDoesNotRead)
{
    // Sidecar rectangles are left, bottom, right, top with the origin at the bottom left of the
    // page. On a page 800 high, [100, 700, 200, 720] gets the top edge 800 - 720 = 80, the width
    // 100 and the height 20. The other three entries are dropped one by one for having three
    // numbers, zero width or no uri, and the good link beside them survives.
    const auto pages = readDocumentLinks(R"({"pages": [
        {"size": [600, 800], "links": [
            {"rect": [100, 700, 200, 720], "uri": "https://kelvara.example/terms"},
            {"rect": [100, 700, 200], "uri": "https://short.example"},
            {"rect": [100, 700, 100, 720], "uri": "https://empty.example"},
            {"rect": [10, 10, 20, 20]}]},
        {"size": [600, 800], "links": []}]})");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].pageSize, QSizeF(600, 800));
    ASSERT_EQ(pages[0].links.size(), 1u);
    EXPECT_EQ(pages[0].links[0].area, QRectF(100, 80, 100, 20));
    EXPECT_EQ(pages[0].links[0].target, QUrl(u"https://kelvara.example/terms"_s));
    // A page without links still takes its place in the result, so an index into the list stays
    // the page index.
    EXPECT_TRUE(pages[1].links.empty());
    // Text that is no JSON, a top level that is no object and a "pages" that is no array all come
    // back as an empty list, not as an error.
    for (const QByteArray &broken :
         {QByteArray("not json"), QByteArray("[1]"), QByteArray(R"({"pages": 3})")})
        EXPECT_TRUE(readDocumentLinks(broken).empty()) << broken.toStdString();
}

TEST(DocumentZoom, ADoubleClickZoomsOutFromOneAndInBelowIt)
{
    // From one upwards the toggle goes to the next lower stop, below one to the next higher. A
    // zoom a hair off a stop counts as being on it: 1.005 is taken as 1.0 and gives 0.75, where a
    // plain step down would give 1.0.
    const std::vector<std::pair<double, double>> cases{
        {1.0, 0.75}, {0.99, 1.0}, {1.005, 0.75}, {1.2, 1.0},   {3.0, 2.0},
        {0.2, 0.5},  {5.0, 3.0},  {0.5, 0.75},   {2.995, 2.0},
    };
    for (const auto &[current, toggled] : cases)
        EXPECT_DOUBLE_EQ(toggledDocumentZoom(current), toggled) << current;
    // When the given stops have none in the wanted direction, the nearest end of the list is used:
    // from 1.0 nothing lies below 1.5, and from 0.5 nothing lies above 0.25.
    EXPECT_DOUBLE_EQ(toggledDocumentZoom(1.0, std::vector<double>{1.5, 2.0}), 1.5);
    EXPECT_DOUBLE_EQ(toggledDocumentZoom(0.5, std::vector<double>{0.25}), 0.25);
}

class DocumentViewerTest : public testing::ThemedWindowTest {
protected:
    DocumentViewerTest()
        : ThemedWindowTest({900, 800})
    {
    }
    // The page is a child of m_window, which deletes it, so callers keep a plain pointer. Link
    // targets land in `opened` and no browser or mail program is started.
    DocumentViewerPage *open(const QString &path)
    {
        auto *page = new DocumentViewerPage(
            u"Terms of use"_s, path,
            {.openLink = [this](const QUrl &url) { opened.append(url); }, .back = {}}, &m_window);
        page->setGeometry(m_window.rect());
        page->show();
        return page;
    }
    // Spins the event loop for up to three seconds, since the counter follows loading and page
    // animations that need events to progress.
    static bool waitForCounter(DocumentViewerPage *page, const QString &text)
    {
        return QTest::qWaitFor([&] { return page->counterText() == text; }, 3000);
    }
    QList<QUrl> opened;
};

TEST_F(DocumentViewerTest, TheButtonsWalkThePagesWithinTheirBounds)
{
    auto *page = open(u":/assets/docs/terms_of_use.pdf"_s);
    ASSERT_TRUE(waitForCounter(page, u"1/3"_s)) << page->counterText().toStdString();
    page->goToPreviousPage();
    // The counter already reads 1/3, so polling would succeed at once and prove nothing. Waiting
    // past the animation gives a wrong move time to show.
    QTest::qWait(DocumentViewController::kAnimationMs + 50);
    EXPECT_EQ(page->counterText(), u"1/3"_s);
    auto *next = page->findChild<QWidget *>(u"documentNext"_s);
    ASSERT_NE(next, nullptr);
    QTest::mouseClick(next, Qt::LeftButton);
    ASSERT_TRUE(waitForCounter(page, u"2/3"_s)) << page->counterText().toStdString();
    page->goToNextPage();
    ASSERT_TRUE(waitForCounter(page, u"3/3"_s)) << page->counterText().toStdString();
    page->goToNextPage();
    QTest::qWait(DocumentViewController::kAnimationMs + 50);
    EXPECT_EQ(page->counterText(), u"3/3"_s);
    QTest::mouseClick(page->findChild<QWidget *>(u"documentPrevious"_s), Qt::LeftButton);
    ASSERT_TRUE(waitForCounter(page, u"2/3"_s)) << page->counterText().toStdString();
}

// Each link area lies over its link's blue words, and a tap hands its target on.
TEST_F(DocumentViewerTest, LinkAreasCoverTheirWordsAndOpenTheirTargets)
{
    auto *page = open(u":/assets/docs/terms_of_use.pdf"_s);
    ASSERT_TRUE(waitForCounter(page, u"1/3"_s));
    // The list covers the links of the whole document while page one is still showing. The same
    // pointers are used after the page moves below, so the area widgets have to survive a page
    // change.
    const auto areas = page->linkAreas();
    ASSERT_EQ(areas.size(), 3u);
    page->goToNextPage();
    ASSERT_TRUE(waitForCounter(page, u"2/3"_s));
    page->goToNextPage();
    ASSERT_TRUE(waitForCounter(page, u"3/3"_s));
    // The counter can change before the scrolling ends. Area positions and the grabbed picture
    // must both belong to the resting view, or the pixel count below would look in the wrong
    // place.
    QTest::qWait(DocumentViewController::kAnimationMs + 50);
    auto *view = page->findChild<QPdfView *>(u"documentView"_s);
    const QImage shown = view->viewport()->grab().toImage();
    testing::grabToPng(*page, u"document_viewer_last_page"_s);
    DocumentLinkArea *mail = nullptr;
    for (auto *area : areas) {
        // Areas of other pages, or ones cut off by the viewport, have no complete pixels in the
        // picture. The check also keeps pixelColor inside the image.
        if (!area->isVisible() || !view->viewport()->rect().contains(area->geometry()))
            continue;
        int blue = 0;
        const QRect r = area->geometry();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                // White paper fails on its high red and black text on its low blue, so what counts
                // here is the blue ink of link words.
                blue += c.blue() > 150 && c.red() < 120 ? 1 : 0;
            }
        // This asks for more than one blue pixel per column on average: an area 80 wide needs at
        // least 81. An area shifted onto blank paper or plain text would fall short.
        EXPECT_GT(blue, r.width()) << area->target().toString().toStdString();
        if (area->target().scheme() == u"mailto"_s)
            mail = area;
    }
    // Also guards the loop itself, which would pass without checking anything if no area were in
    // view.
    ASSERT_NE(mail, nullptr);
    QTest::mouseClick(mail, Qt::LeftButton);
    EXPECT_EQ(opened, QList<QUrl>{QUrl(u"mailto:legal@kelvara.example"_s)});
    // The tap must go to the link alone and not move the document.
    EXPECT_EQ(page->counterText(), u"3/3"_s);
}

TEST_F(DocumentViewerTest, ADoubleClickZoomsOutAtOneAndInBelowIt)
{
    auto *page = open(u":/assets/docs/confidentiality.pdf"_s);
    ASSERT_TRUE(waitForCounter(page, u"1/2"_s));
    auto *view = page->findChild<QPdfView *>(u"documentView"_s);
    ASSERT_DOUBLE_EQ(view->zoomFactor(), 1.0);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton);
    // Comparing doubles exactly works because 0.75 has an exact binary form, and it demands that
    // the animation ends on the stop itself and not near it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->zoomFactor() == 0.75; }, 2000))
        << view->zoomFactor();
    // Just below one the toggle has to turn round and go up to 1.0, where the double click at
    // exactly 1.0 went down.
    page->controller()->zoomTo(0.99, {}, false);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->zoomFactor() == 1.0; }, 2000))
        << view->zoomFactor();
}

TEST_F(DocumentViewerTest, AOnePageDocumentShowsWholeAndAMissingOneCountsNothing)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"one.pdf"_s);
    {
        // The inner scope ends the painter and then the writer, which completes the PDF on disk
        // before the page opens it.
        QPdfWriter writer(path);
        QPainter painter(&writer);
        painter.drawText(100, 100, u"One page"_s);
    }
    auto *page = open(path);
    ASSERT_TRUE(waitForCounter(page, u"1/1"_s));
    auto *view = page->findChild<QPdfView *>(u"documentView"_s);
    // A single page is shrunk to the first zoom stop without a click, unlike the two-page document
    // above, which opens at 1.0.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->zoomFactor() == kDocumentZoomStops[0]; }, 2000));
    EXPECT_EQ(page->controller()->pageRect(0).top(), view->documentMargins().top());
    page->goToNextPage();
    page->goToPreviousPage();
    QTest::qWait(DocumentViewController::kAnimationMs + 50);
    EXPECT_EQ(page->counterText(), u"1/1"_s);
    // No sidecar was written next to this PDF, and that means no links, not a failure to open.
    EXPECT_TRUE(page->linkAreas().empty());

    auto *missing = open(folder.filePath(u"none.pdf"_s));
    // Nothing is awaited here: with no file to load, the counter has to read 0/0 right after the
    // page is built.
    EXPECT_EQ(missing->counterText(), u"0/0"_s);
    missing->goToNextPage(); // nothing to go to
    EXPECT_EQ(missing->counterText(), u"0/0"_s);
}

} // namespace
} // namespace kelvara::meetings
