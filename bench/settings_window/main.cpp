// Opening the settings window from home to its first painted frame, against a bare QDialog
// holding the same controls with the same texts (the title and close button, a section list
// with icons, a language combo box, the layout heading and three radio buttons, six switch rows
// with their icons and hints as check boxes, and the log export row with its push button). The
// sides take turns run by run; medians of RUNS (default 20, at least 10) runs each, with min and
// max. Aim: at most 1.5 times the bare.
#include "core/settings/app_config_cubit.h"
#include "core/storage/persisted_state_storage.h"
#include "features/settings/domain/settings_sections.h"
#include "features/settings/domain/settings_texts.h"
#include "features/settings/ui/settings_window.h"
#include "support/bench_timing.h"
#include "support/paint_counter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;
using namespace kelvara;

namespace {

using kelvara::bench::median;

// An icon loaded once and kept, as our side keeps its drawn icons.
const QIcon &iconOf(const QString &asset)
{
    static QHash<QString, QIcon> loaded;
    auto it = loaded.find(asset);
    if (it == loaded.end())
        it = loaded.insert(asset, QIcon(u":/"_s + asset));
    return *it;
}

// One General page row in plain widgets: its icon, title, hint and control.
void addBareRow(QVBoxLayout *page, const QString &icon, const QString &title, const QString &hint,
                QWidget *control)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    if (!icon.isEmpty()) {
        auto *picture = new QLabel;
        picture->setPixmap(iconOf(icon).pixmap(20, 20));
        row->addWidget(picture);
    }
    auto *texts = new QVBoxLayout;
    texts->addWidget(new QLabel(title));
    if (!hint.isEmpty())
        texts->addWidget(new QLabel(hint));
    row->addLayout(texts, 1);
    row->addWidget(control);
    auto *holder = new QWidget;
    holder->setMinimumHeight(66);
    holder->setLayout(row);
    page->addSpacing(24);
    page->addWidget(holder);
}

// The same window in plain Qt widgets: the window's title, its close button, the side menu with
// its icons, and the General page opened from home (its texts as shipped) in a scrolling page,
// spaced as ours so the same rows show (our side draws its card and a slim scroll bar besides). A
// child of the host like ours, so neither side makes a window of its own.
QWidget *bareSettings(QWidget *host)
{
    const auto &t = settings::settingsTextsFor(core::AppConfigState{});
    auto *dialog = new QDialog(host, Qt::Widget);
    dialog->resize(1088, 738);
    auto *frame = new QVBoxLayout(dialog);
    frame->setContentsMargins(24, 24, 24, 24);
    frame->setSpacing(24);
    auto *header = new QHBoxLayout;
    auto *title = new QLabel(t.title);
    QFont large = title->font();
    large.setPixelSize(24);
    title->setFont(large);
    header->addWidget(title, 1);
    auto *close = new QToolButton;
    close->setIcon(iconOf(u"assets/new_icons/size24/ic_xmark.svg"_s));
    close->setIconSize({24, 24});
    header->addWidget(close, 0, Qt::AlignTop);
    frame->addLayout(header);
    auto *row = new QHBoxLayout;
    auto *sections = new QListWidget;
    sections->setIconSize({24, 24});
    for (const auto &entry : settings::settingsSections(core::SettingsFrom::home, false, t))
        sections->addItem(new QListWidgetItem(iconOf(entry.iconAsset), entry.label));
    sections->setFixedWidth(176);
    row->addWidget(sections);
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::VLine);
    row->addWidget(divider);
    auto *body = new QWidget;
    auto *page = new QVBoxLayout(body);
    page->setContentsMargins(24, 0, 24, 24);
    page->setSpacing(0);
    auto *language = new QComboBox;
    language->addItems({t.languageRussian, t.languageEnglish});
    language->setMinimumHeight(52);
    page->addWidget(new QLabel(t.language));
    page->addWidget(language);
    page->addSpacing(32);
    page->addWidget(new QLabel(t.defaultLayout));
    for (const QString &layout : {t.layoutStandard, t.layoutExtended, t.layoutSpeaker}) {
        auto *option = new QRadioButton(layout);
        option->setMinimumHeight(54);
        page->addSpacing(12);
        page->addWidget(option);
    }
    const std::tuple<QString, QString, QString> switches[] = {
        {u"assets/new_icons/size20/ic_face_circle_smile.svg"_s, t.animatedReactions,
         t.animatedReactionsHint},
        {u"assets/new_icons/size20/ic_eye.svg"_s, t.seeReactions, {}},
        {u"assets/new_icons/size20/ic_rectangle_line_doubled_bottom.svg"_s, t.hideBottomBar,
         t.hideBottomBarHint},
        {u"assets/new_icons/size20/ic_arrow_right_and_bracket_leading.svg"_s,
         t.leaveWhenEveryoneLeft,
         {}},
        {u"assets/new_icons/size20/ic_bubble_text.svg"_s, t.leaveFeedback, {}},
        {u"assets/new_icons/size20/ic_phone_check.svg"_s, t.confirmLeaving, {}},
    };
    for (const auto &[icon, name, hint] : switches)
        addBareRow(page, icon, name, hint, new QCheckBox);
    addBareRow(page, {}, t.logExport, t.logExportHint, new QPushButton(t.get));
    page->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No bar: the style's one fills its tall groove through Qt's thread pool, row batches
    // handed to other threads, which cost this side more than all of its text.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(body);
    scroll->setMaximumWidth(716);
    row->addWidget(scroll, 1);
    frame->addLayout(row, 1);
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
