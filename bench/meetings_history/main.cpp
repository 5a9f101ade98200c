// The meetings page's history pane with 2,000 rows (the real cards, built as they come into
// view), scrolled frame by frame and painted, against a QListView of the same rows' texts. The
// sides take turns run by run; the time per frame is the median of RUNS (default 12, at least
// 10) runs each, with min and max, and their ratio.
#include "core/texts/localization_scope.h"
#include "features/meetings/domain/meeting_lists_texts.h"
#include "features/meetings/ui/meeting_list_pane.h"
#include "features/meetings/ui/meeting_room_cards.h"
#include "support/bench_timing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringListModel>
#include <QTest>

#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;
using namespace kelvara;

namespace {

constexpr int kRows = 2000;
constexpr int kFrames = 200;
constexpr int kStepPx = 48; // a wheel notch's worth a frame

QList<models::RoomItemEntity> rooms()
{
    QList<models::RoomItemEntity> all;
    const QDateTime start(QDate(2025, 12, 1), QTime(10, 0));
    for (int i = 0; i < kRows; ++i) {
        models::RoomItemEntity room;
        room.roomId = u"room-%1"_s.arg(i);
        room.title = u"Meeting %1"_s.arg(i);
        room.lastVisited = start.addSecs(-3600LL * i);
        room.duration = 60'000 * (i % 90);
        room.isPermanent = i % 3 != 0;
        room.isFavorite = i % 2 == 0;
        all.append(room);
    }
    return all;
}

// The cards' "now": a day after the latest visit.
QDateTime benchNow()
{
    return {QDate(2025, 12, 2), QTime(12, 0)};
}

// Milliseconds per frame: one scroll step, then a synchronous paint of the window.
double scrollFrames(QWidget &window, QScrollBar &bar)
{
    bar.setValue(0);
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    for (int frame = 0; frame < kFrames; ++frame) {
        bar.setValue(bar.value() + kStepPx);
        QApplication::processEvents();
        window.repaint();
    }
    return double(timer.nsecsElapsed()) / 1e6 / kFrames;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = std::max(
        10, qEnvironmentVariableIntValue("RUNS") > 0 ? qEnvironmentVariableIntValue("RUNS") : 12);
    const QList<models::RoomItemEntity> all = rooms();

    QWidget ours;
    new LocalizationScope(&ours, LocalizedTexts(Language::en));
    ours.resize(400, 800);
    meetings::RoomCardActions actions;
    auto *pane = new meetings::MeetingListPane(
        {&meetings::MeetingListsTexts::noHistoryTitle, &meetings::MeetingListsTexts::noHistoryHint},
        meetings::MeetingRoomCard::kHeight,
        [&](int index, QWidget *parent) -> QWidget * {
            auto *card = new meetings::MeetingRoomCard(meetings::RoomCardKind::historyMenu, actions,
                                                       &benchNow, parent);
            card->setRoom(all.at(index));
            return card;
        },
        [&](QWidget *row, int index) {
            static_cast<meetings::MeetingRoomCard *>(row)->setRoom(all.at(index));
        },
        [] {}, std::chrono::milliseconds(1000), &ours);
    pane->resize(ours.size());
    meetings::ListPaneView view;
    view.firstPageLoading = false;
    for (const auto &room : all)
        view.keys.append(room.roomId);
    pane->show(view);

    QStringList texts;
    for (const auto &room : all)
        texts.append(room.title + u"\n"_s + room.lastVisited->toString(u"dd.MM.yy HH:mm"_s) +
                     u"\nDuration"_s);
    QStringListModel model(texts);
    QListView bare;
    bare.setModel(&model);
    bare.setUniformItemSizes(true);
    bare.setSpacing(6);
    bare.resize(400, 800);
    bare.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    ours.show();
    bare.show();
    if (!QTest::qWaitForWindowExposed(&ours) || !QTest::qWaitForWindowExposed(&bare)) {
        std::fprintf(stderr, "windows not shown\n");
        return 1;
    }
    QScrollBar &ourBar = *pane->scrollArea()->verticalScrollBar();
    QScrollBar &bareBar = *bare.verticalScrollBar();
    scrollFrames(ours, ourBar); // warm-up: fonts, glyphs and the first rows
    scrollFrames(bare, bareBar);
    std::vector<double> oursMs, bareMs;
    for (int run = 0; run < runs; ++run) {
        oursMs.push_back(scrollFrames(ours, ourBar));
        bareMs.push_back(scrollFrames(bare, bareBar));
    }
    const double oursMedian = bench::median(oursMs);
    const double bareMedian = bench::median(bareMs);
    std::printf("history pane, %d rows, %d frames of %d px, %d runs\n", kRows, kFrames, kStepPx,
                runs);
    std::printf("  cards:     median %.3f ms/frame (min %.3f, max %.3f), rows built %lld\n",
                oursMedian, *std::ranges::min_element(oursMs), *std::ranges::max_element(oursMs),
                static_cast<long long>(pane->rows()->builtCount()));
    std::printf("  QListView: median %.3f ms/frame (min %.3f, max %.3f)\n", bareMedian,
                *std::ranges::min_element(bareMs), *std::ranges::max_element(bareMs));
    std::printf("  ratio %.2f (aim <= 2)\n", oursMedian / bareMedian);
    return 0;
}
