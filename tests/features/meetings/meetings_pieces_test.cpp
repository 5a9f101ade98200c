/*
 * Checks the small parts of the meetings feature one at a time, without a backend or the page
 * around them. The pure functions are run over tables of inputs with their boundary values. The
 * parts that join widgets, such as the header flag, the dots link and the field wiring, are driven
 * through real Qt scroll bars, fields and documents, and their signals or callbacks are counted.
 * The tests share no state; the helpers at the top build a one-page PDF and a themed form for
 * those that need them.
 */
#include "features/meetings/domain/split_into_chunks.h"
#include "features/meetings/ui/compact_header_flag.h"
#include "features/meetings/ui/meeting_list_pane.h"
#include "features/meetings/ui/pdf_ready_callback.h"
#include "features/meetings/ui/scheduling_form_hooks.h"
#include "features/meetings/ui/three_page_indicator.h"
#include "support/png_grab.h"
#include "ui_kit/controls/lists/tab_bars.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPdfDocument>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace kelvara;
using namespace kelvara::meetings;
using namespace Qt::StringLiterals;
namespace mde = models::meeting_details_event;

namespace {

QList<int> sizesOf(const QList<QList<int>> &chunks)
{
    QList<int> sizes;
    for (const auto &chunk : chunks)
        sizes << int(chunk.size());
    return sizes;
}

// One blank page, with the cross-reference offsets counted.
QByteArray onePagePdf()
{
    // The order matters: object numbers are list positions plus one, and the references "2 0 R"
    // and "3 0 R" rely on them.
    const QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>",
                                    "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>"};
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        // Taken before the object is written, so it is the byte at which the object starts. The
        // first is 9, the length of the header line with its newline, and is written as
        // 0000000009.
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 4\n0000000000 65535 f \n";
    // An entry must be exactly 20 bytes: ten digits of offset and the ten characters after them.
    // The four entries announced above are the free one and these three.
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf +=
        "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

struct Form : QWidget {
    Form()
    {
        // The theme is installed before any field is added, so the fields find it when they are
        // built.
        ui::ThemeScope::install(this, ui::ThemeExtensions::light());
        resize(420, 320);
        new QVBoxLayout(this);
    }
    // The form owns the field; the returned pointer is good as long as the form lives.
    ui::AppTextField *field(ui::AppTextField::Options options)
    {
        auto *f = new ui::AppTextField(std::move(options), this);
        layout()->addWidget(f);
        return f;
    }
};

} // namespace

TEST(SplitIntoChunks, ConsecutiveChunksWithAShorterLastOne)
{
    // Seven items by three give 3, 3 and 1; six give no empty chunk at the end, and no items give
    // no chunks at all.
    const std::vector<std::tuple<int, int, QList<int>>> cases{
        {7, 3, {3, 3, 1}}, {6, 3, {3, 3}}, {2, 5, {2}}, {0, 4, {}}, {3, 1, {1, 1, 1}}};
    for (const auto &[count, size, sizes] : cases) {
        QList<int> items;
        for (int i = 0; i < count; ++i)
            items << i;
        const auto chunks = splitIntoChunks(items, size);
        EXPECT_EQ(sizesOf(chunks), sizes) << count << "/" << size;
        // Joining the chunks again shows that no item is lost, doubled or moved, which the sizes
        // alone would not.
        QList<int> joined;
        for (const auto &chunk : chunks)
            joined += chunk;
        EXPECT_EQ(joined, items);
    }
}

TEST(CompactHeaderFlag, CompactOnlyBeyond100PxAndNotifiesOnFlips)
{
    // The limit itself is not compact: 100 is false and 100.5 is true.
    const std::vector<std::pair<double, bool>> cases{
        {0, false}, {100, false}, {100.5, true}, {400, true}};
    for (const auto &[pixels, compact] : cases)
        EXPECT_EQ(isHeaderCompact(pixels), compact) << pixels;

    QScrollBar bar(Qt::Vertical);
    // A scroll bar ends at 99 by default, which would cut 101 and 300 down and leave no flip to
    // see.
    bar.setRange(0, 1000);
    CompactHeaderFlag flag(&bar);
    QSignalSpy flips(&flag, &CompactHeaderFlag::changed);
    for (int pixels : {50, 100, 101, 300, 100, 20})
        bar.setValue(pixels);
    // Of the six values only 101 (to compact) and the second 100 (back again) cross the limit; 50,
    // the first 100, 300 and 20 stay on their side.
    ASSERT_EQ(flips.size(), 2);
    EXPECT_TRUE(flips[0][0].toBool());
    EXPECT_FALSE(flips[1][0].toBool());
}

// The check after a page runs on a later turn. On a busy machine the scroll area may not have
// measured the new rows by then: they ask for nothing until it has, and a pane they fill asks
// only when scrolled to its end.
TEST(MeetingListPane, RowsNotMeasuredYetAskForNoPage)
{
    int asked = 0;
    QWidget window;
    window.resize(600, 400);
    auto *pane = new meetings::MeetingListPane(
        {&meetings::MeetingListsTexts::historyTab, &meetings::MeetingListsTexts::historyTab}, 80,
        [](int, QWidget *parent) { return new QWidget(parent); }, [](QWidget *, int) {},
        [&asked] { ++asked; }, std::chrono::milliseconds(1000));
    (new QVBoxLayout(&window))->addWidget(pane);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QStringList keys;
    for (int i = 0; i < 20; ++i)
        keys << u"room-"_s + QString::number(i);
    // hasMore is on, so there is a page to ask for and a count of 0 means that the pane held back.
    pane->show({.firstPageLoading = false, .hasMore = true, .keys = keys});
    // Only the queued check runs; the layout waits, as a busy machine's does.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_EQ(asked, 0);
    ASSERT_TRUE(QTest::qWaitFor([pane] { return pane->rowsMeasured(); }));
    // Runs a check that the measuring may have queued, so that the count is taken after it.
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, 0) << "400 px hold fewer than 20 rows";
    QScrollBar *bar = pane->scrollArea()->verticalScrollBar();
    bar->setValue(bar->maximum());
    EXPECT_EQ(asked, 1);
}

TEST(ThreePageIndicator, IndexFromTheScrollFraction)
{
    // The index changes at a quarter and at three quarters of the extent: 200 and 600 of 800. An
    // extent of 0 gives the first page, and a position past the end stays on the last.
    const std::vector<std::tuple<double, double, int>> cases{
        {0, 800, 0},   {199, 800, 0}, {200, 800, 1}, {400, 800, 1}, {599, 800, 1},
        {600, 800, 2}, {800, 800, 2}, {0, 0, 0},     {900, 800, 2}};
    for (const auto &[pixels, extent, index] : cases)
        EXPECT_EQ(threePageIndex(pixels, extent), index) << pixels << "/" << extent;
}

TEST(ThreePageIndicator, DotsFollowTheStripAtHalfTheExtent)
{
    QWidget window;
    ui::ThemeScope::install(&window, ui::ThemeExtensions::light());
    window.resize(120, 40);
    auto *dots = new ui::PageDotsIndicator(0, &window);
    dots->move(20, 12);
    QScrollBar bar(Qt::Horizontal);
    // With 1200 as the extent, 600 and 650 both lie between 300 and 900, so the second value keeps
    // page 1 and sends no further signal.
    bar.setRange(0, 1200);
    auto *link = new ThreePageIndicatorLink(&bar, dots);
    QSignalSpy pages(link, &ThreePageIndicatorLink::currentIndexChanged);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    bar.setValue(600);
    bar.setValue(650);
    EXPECT_EQ(link->currentIndex(), 1);
    EXPECT_EQ(pages.size(), 1);
    // The widths are compared at rest, not part way through the change of dots.
    dots->finishAnimations();
    EXPECT_GT(dots->dotWidth(1), dots->dotWidth(0));
    EXPECT_FALSE(kelvara::testing::grabToPng(window, u"meetings_three_page_dots"_s).isEmpty());
}

TEST(FieldWithError, StartsWithItsTextAndTypingClearsTheError)
{
    Form form;
    auto *field = form.field({.label = u"Start"_s, .errorText = u"Wrong time"_s});
    // Putting in the starting text must not count as typing: the error is still there afterwards,
    // and goes with the first key.
    wireErrorClearing(field, u"10:00"_s);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(field->text(), u"10:00"_s);
    EXPECT_EQ(field->messageText(), u"Wrong time"_s);
    EXPECT_FALSE(kelvara::testing::grabToPng(form, u"meetings_field_with_error"_s).isEmpty());
    QTest::keyClick(field->input(), Qt::Key_Backspace);
    EXPECT_TRUE(field->messageText().isEmpty());
}

TEST(MeetingDetails, AsksForTheFirstTenSessionsThenForwardsTheSearch)
{
    Form form;
    auto *search = form.field({.hint = u"Search"_s});
    std::vector<models::MeetingDetailsEvent> events;
    wireMeetingDetails(u"room-7"_s, search,
                       [&](const models::MeetingDetailsEvent &e) { events.push_back(e); });
    // The fetch was sent during the wiring, so it comes first. The trailing space shows that the
    // search text is passed on untrimmed.
    search->setText(u"an "_s);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], models::MeetingDetailsEvent(
                             mde::FetchRoomSessions{u"room-7"_s, 0, 10, std::nullopt}));
    EXPECT_EQ(events[1], models::MeetingDetailsEvent(mde::SearchParticipants{u"an "_s}));
}

TEST(PdfReadyCallback, RunsOnceWhenReadyAndAtOnceWhenAlreadyReady)
{
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(onePagePdf());
    // Closing writes the bytes out for the document to read; the file itself stays until the
    // QTemporaryFile is destroyed.
    file.close();
    QPdfDocument document;
    QObject view;
    int calls = 0;
    onceDocumentReady(&document, &view, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(document.load(file.fileName()), QPdfDocument::Error::None);
    EXPECT_EQ(calls, 1);
    // The document becomes ready a second time, and the count stays at 1 because the callback was
    // used up by the first.
    document.close();
    document.load(file.fileName());
    EXPECT_EQ(calls, 1);

    // The document is loaded already, so the callback runs inside this call without waiting for a
    // status change.
    onceDocumentReady(&document, &view, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
}

TEST(PdfReadyCallback, DroppedWithItsView)
{
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(onePagePdf());
    file.close();
    QPdfDocument document;
    int calls = 0;
    {
        // The view ends with this block while the document lives on, so the load below would still
        // reach a callback that was not tied to the view.
        QObject view;
        onceDocumentReady(&document, &view, [&] { ++calls; });
    }
    document.load(file.fileName());
    EXPECT_EQ(calls, 0);
}
