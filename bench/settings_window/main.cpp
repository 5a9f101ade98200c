// Opening the settings window from home to its first painted frame, against a bare QDialog
// holding the same controls (a section list, a language combo box, three radio buttons, six
// check boxes with their labels and a push button). The sides take turns run by run; medians of
// RUNS (default 20, at least 10) runs each, with min and max. Aim: at most 1.5 times the bare.
#include "core/settings/app_config_cubit.h"
#include "core/storage/persisted_state_storage.h"
#include "features/settings/ui/settings_window.h"
#include "support/bench_timing.h"
#include "support/paint_counter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;
using namespace kelvara;

namespace {

using kelvara::bench::median;

QWidget *bareSettings(QWidget *host)
{
    auto *dialog = new QDialog(host);
    dialog->resize(1088, 738);
    auto *row = new QHBoxLayout(dialog);
    auto *sections = new QListWidget;
    sections->addItems({u"General"_s, u"Video"_s, u"Audio"_s, u"Information"_s});
    sections->setFixedWidth(176);
    row->addWidget(sections);
    auto *page = new QVBoxLayout;
    auto *language = new QComboBox;
    language->addItems({u"English"_s, u"Russian"_s});
    page->addWidget(new QLabel(u"Language"_s));
    page->addWidget(language);
    for (const QString &layout : {u"Standard"_s, u"Extended"_s, u"Speaker"_s})
        page->addWidget(new QRadioButton(layout));
    for (const QString &option :
         {u"Animated reactions"_s, u"See other participants' reactions"_s, u"Hiding bottom bar"_s,
          u"Leave room when everyone has left"_s, u"Leave feedback after meeting"_s,
          u"Confirm when leaving room"_s}) {
        page->addWidget(new QCheckBox(option));
        page->addWidget(new QLabel(option));
    }
    page->addWidget(new QPushButton(u"Get"_s));
    row->addLayout(page, 1);
    return dialog;
}

// Milliseconds from making the window to the end of its first paint; with a grab path, the
// host's frame is saved there too, to compare what the two sides draw.
double timeToFirstPaint(QWidget &host, const std::function<QWidget *(QWidget *)> &make,
                        const QString &grabPath = {})
{
    bench::PaintCounter counter;
    QElapsedTimer clock;
    clock.start();
    QWidget *window = make(&host);
    window->installEventFilter(&counter);
    window->show();
    while (counter.paints == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double elapsed = double(clock.nsecsElapsed()) / 1e6;
    if (!grabPath.isEmpty())
        (window->isWindow() ? window : &host)->grab().save(grabPath);
    delete window;
    QCoreApplication::processEvents();
    return elapsed;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = std::max(
        10, qEnvironmentVariableIntValue("RUNS") > 0 ? qEnvironmentVariableIntValue("RUNS") : 20);
    QTemporaryDir dir;
    auto worker = std::make_shared<core::SerialWorker>(u"bench-settings"_s);
    auto storage = QCoro::waitFor(core::PersistedStateStorage::build(worker, dir.path()));
    if (!storage) {
        std::fprintf(stderr, "no storage\n");
        return 1;
    }
    core::AppConfigCubit settings(*storage, core::AppConfigState{});
    QWidget host;
    host.resize(1280, 800);
    host.show();
    if (!QTest::qWaitForWindowExposed(&host))
        return 1;
    const auto kelvaraSide = [&settings](QWidget *parent) -> QWidget * {
        auto *window = new settings::SettingsWindow({.settings = &settings},
                                                    core::SettingsFrom::home, parent, parent);
        return window;
    };
    if (const QString grab = qEnvironmentVariable("GRAB"); !grab.isEmpty()) {
        timeToFirstPaint(host, kelvaraSide, grab + u"/settings.png"_s);
        timeToFirstPaint(host, bareSettings, grab + u"/bare.png"_s);
    }
    // PROFILE=settings or PROFILE=bare opens only that side, for a profiler to look at.
    if (const QString side = qEnvironmentVariable("PROFILE"); !side.isEmpty()) {
        const std::function<QWidget *(QWidget *)> make =
            side == u"bare"_s ? std::function<QWidget *(QWidget *)>(bareSettings) : kelvaraSide;
        for (int run = 0; run < runs; ++run)
            timeToFirstPaint(host, make);
        return 0;
    }
    std::vector<double> ours, bare;
    for (int run = 0; run < runs; ++run) {
        ours.push_back(timeToFirstPaint(host, kelvaraSide));
        bare.push_back(timeToFirstPaint(host, bareSettings));
    }
    const auto report = [](const char *name, const std::vector<double> &values) {
        std::printf("%-28s median %7.2f ms  min %7.2f  max %7.2f\n", name, median(values),
                    *std::ranges::min_element(values), *std::ranges::max_element(values));
    };
    report("settings window", ours);
    report("bare QDialog", bare);
    std::printf("ratio %.2f (aim <= 1.5)\n", median(ours) / median(bare));
    return 0;
}
