// kelvara_bench_chat_kit_view [RUNS] [MESSAGES]
// Appends MESSAGES (default 5,000) messages one at a time to the chat kit's ChatView (shown
// offscreen): each append hands the view the whole conversation, newest first, as a screen
// does on every state, in the chunk-shared list the holders keep. The baseline appends the same
// texts one by one to a QStringListModel in a QListView of the same size, keeping the newest row in
// view. Each append is followed by one turn of the event loop. Then each side's list is scrolled
// from top to bottom, half a viewport a step, every viewport paint timed. The two sides take turns,
// RUNS runs (default 10, at least 10); medians and ratios are printed.
#include "support/bench_timing.h"

#include "chat_kit/chat_item_model.h"
#include "chat_kit/chat_message_list.h"
#include "chat_kit/chat_view.h"

#include <QApplication>
#include <QListView>
#include <QScrollBar>
#include <QStringListModel>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using kelvara::bench::median;
using kelvara::models::ChatMessage;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::vector<ChatMessage> messages(int count)
{
    const qint64 start = QDateTime(QDate(2027, 1, 2), QTime(9, 0)).toMSecsSinceEpoch();
    const QString authors[] = {QStringLiteral("me"), QStringLiteral("anna"),
                               QStringLiteral("boris")};
    std::vector<ChatMessage> made;
    for (int id = 1; id <= count; ++id) {
        ChatMessage m;
        m.id = QString::number(id);
        m.author.id = authors[(id / 2) % 3];
        m.author.firstName = authors[(id / 2) % 3];
        m.createdAt = start + qint64(id) * 20'000;
        const QString text = QStringLiteral("Message number ") + QString::number(id) +
                             (id % 3 == 0 ? QStringLiteral(" with a longer line of chat text "
                                                           "that wraps onto a second line")
                                          : QStringLiteral(" about the plan"));
        m.content = kelvara::models::ChatTextMessage{.previewData = {}, .text = text};
        made.push_back(std::move(m));
    }
    return made;
}

struct Run {
    std::vector<double> appendMs;
    std::vector<double> paintMs;
};

void scrollThrough(QAbstractItemView &view, Run &run)
{
    QScrollBar *bar = view.verticalScrollBar();
    const int step = std::max(1, view.viewport()->height() / 2);
    for (int value = 0;; value += step) {
        bar->setValue(std::min(value, bar->maximum()));
        QApplication::processEvents();
        const auto start = Clock::now();
        view.viewport()->repaint();
        run.paintMs.push_back(msSince(start));
        if (value >= bar->maximum())
            break;
    }
}

Run ours(QWidget &window, const std::vector<ChatMessage> &all)
{
    kelvara::chat_kit::ChatView::Config config;
    config.user.id = QStringLiteral("me");
    kelvara::chat_kit::ChatView view(std::move(config), &window);
    view.setGeometry(window.rect());
    view.show();
    QApplication::processEvents();
    Run run;
    run.appendMs.reserve(all.size());
    // Held as the screens' holders hold it: shared chunk by chunk from one state to the next.
    kelvara::values::SharedList<ChatMessage> shown;
    for (const ChatMessage &message : all) {
        const auto start = Clock::now();
        shown.prepend(message);
        view.setMessages(shown);
        QApplication::processEvents();
        run.appendMs.push_back(msSince(start));
    }
    view.list()->itemModel()->finishTransitions();
    QApplication::processEvents();
    scrollThrough(*view.list(), run);
    return run;
}

Run baseline(QWidget &window, const std::vector<ChatMessage> &all)
{
    QStringListModel model;
    QListView view(&window);
    view.setModel(&model);
    view.setGeometry(window.rect());
    view.show();
    QApplication::processEvents();
    Run run;
    run.appendMs.reserve(all.size());
    for (const ChatMessage &message : all) {
        const auto start = Clock::now();
        const int row = model.rowCount();
        model.insertRows(row, 1);
        const auto *text = std::get_if<kelvara::models::ChatTextMessage>(&message.content);
        model.setData(model.index(row), text ? text->text : QString());
        view.scrollToBottom();
        QApplication::processEvents();
        run.appendMs.push_back(msSince(start));
    }
    scrollThrough(view, run);
    return run;
}

double mean(const std::vector<double> &values, std::size_t from, std::size_t to)
{
    double sum = 0;
    for (std::size_t i = from; i < to; ++i)
        sum += values[i];
    return sum / double(to - from);
}

} // namespace

int main(int argc, char *argv[]) // NOLINT(bugprone-exception-escape): a throw ends the run
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(10, std::atoi(argv[1])) : 10;
    const int count = argc > 2 ? std::max(200, std::atoi(argv[2])) : 5000;
    QWidget window;
    window.resize(420, 720);
    window.show();
    const auto all = messages(count);
    std::vector<double> oursAppend, baseAppend, oursEarly, oursLate, oursPaint, basePaint;
    for (int i = 0; i < runs; ++i) {
        const auto runOurs = [&] {
            const Run run = ours(window, all);
            oursAppend.push_back(mean(run.appendMs, 0, run.appendMs.size()));
            oursEarly.push_back(mean(run.appendMs, 0, 100));
            oursLate.push_back(mean(run.appendMs, run.appendMs.size() - 100, run.appendMs.size()));
            oursPaint.push_back(*std::ranges::max_element(run.paintMs));
        };
        const auto runBase = [&] {
            const Run run = baseline(window, all);
            baseAppend.push_back(mean(run.appendMs, 0, run.appendMs.size()));
            basePaint.push_back(*std::ranges::max_element(run.paintMs));
        };
        if (i % 2 == 0) {
            runOurs();
            runBase();
        } else {
            runBase();
            runOurs();
        }
    }
    const double ourAppend = median(oursAppend);
    const double baseMs = median(baseAppend);
    const double early = median(oursEarly);
    const double late = median(oursLate);
    std::printf("chat kit view: %d messages appended one by one, %d runs each, interleaved\n",
                count, runs);
    std::printf("  per append: ours %.3f ms, QListView + QStringListModel %.3f ms, ratio %.2f "
                "(bound 3)\n",
                ourAppend, baseMs, ourAppend / baseMs);
    std::printf(
        "  ours per append at %d messages %.3f ms, at 100 %.3f ms, ratio %.2f (bound 1.5)\n", count,
        late, early, late / early);
    std::printf("  worst viewport paint while scrolling: ours %.2f ms, baseline %.2f ms (bound "
                "16.7 ms)\n",
                median(oursPaint), median(basePaint));
    const bool within =
        ourAppend / baseMs <= 3.0 && late / early <= 1.5 && median(oursPaint) <= 16.7;
    std::printf("  %s\n", within ? "within bounds" : "OUT OF BOUNDS");
    return 0;
}
