// kelvara_bench_document_first_page [RUNS]
// The terms of use shown by the document viewer page, from its making until the first page's
// words are on screen (offscreen; a grab of the view is polled), against poppler's pdftoppm
// rendering the same file's first page at 96 dpi to a PNG (its process start included). The
// two sides take turns run by run, RUNS runs (default 10); the medians and their ratio are
// printed.
#include "support/bench_timing.h"

#include "features/meetings/ui/document_view_controller.h"
#include "features/meetings/ui/document_viewer_page.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPdfView>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using kelvara::bench::median;
const QString kAsset = u":/assets/docs/terms_of_use.pdf"_s;

// Whether the first page shows dark words yet.
bool wordsShown(QPdfView *view, kelvara::meetings::DocumentViewController *controller)
{
    const QRect page = controller->pageRect(0).intersected(view->viewport()->rect());
    if (page.isEmpty())
        return false;
    const QImage shown = view->viewport()->grab(page).toImage();
    for (int y = 0; y < shown.height(); y += 2)
        for (int x = 0; x < shown.width(); x += 2)
            if (qGray(shown.pixel(x, y)) < 96)
                return true;
    return false;
}

double oursMs(QWidget &window)
{
    QElapsedTimer clock;
    clock.start();
    auto *page = new kelvara::meetings::DocumentViewerPage(u"Terms of use"_s, kAsset, {}, &window);
    page->setGeometry(window.rect());
    page->show();
    auto *view = page->findChild<QPdfView *>(u"documentView"_s);
    if (!QTest::qWaitFor([&] { return wordsShown(view, page->controller()); }, 10000)) {
        std::fprintf(stderr, "the first page never showed\n");
        std::exit(1);
    }
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    delete page;
    return ms;
}

double pdftoppmMs(const QString &pdf, const QString &out)
{
    QElapsedTimer clock;
    clock.start();
    const int code = QProcess::execute(
        u"pdftoppm"_s, {u"-r"_s, u"96"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, u"-png"_s, pdf, out});
    if (code != 0) {
        std::fprintf(stderr, "pdftoppm failed (%d): is poppler-utils installed?\n", code);
        std::exit(1);
    }
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    QTemporaryDir folder;
    const QString pdf = folder.filePath(u"terms_of_use.pdf"_s);
    if (!QFile::copy(kAsset, pdf)) {
        std::fprintf(stderr, "the shipped document is missing\n");
        return 1;
    }
    QWidget window;
    kelvara::ui::ThemeScope::install(&window, kelvara::ui::ThemeExtensions::dark());
    window.resize(1280, 800);
    window.show();
    std::vector<double> ours;
    std::vector<double> baseline;
    for (int run = 0; run < runs; ++run) {
        ours.push_back(oursMs(window));
        baseline.push_back(pdftoppmMs(pdf, folder.filePath(u"page"_s)));
    }
    const double a = median(ours);
    const double b = median(baseline);
    std::printf("document viewer, first page shown: %.1f ms (median of %d)\n", a, runs);
    std::printf("pdftoppm -r 96 -f 1 -l 1:          %.1f ms\n", b);
    std::printf("ratio: %.2f (aim <= 1.5)\n", a / b);
    return 0;
}
