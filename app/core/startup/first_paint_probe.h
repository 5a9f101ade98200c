#pragma once

#include <QObject>

class QWidget;

namespace kelvara::core {

// For the start-up benchmark: with KELVARA_BENCH_FIRST_PAINT set, prints
// "first-paint-ns <CLOCK_MONOTONIC ns> rss-kib <KiB>" after the widget's first paint and quits.
// Does nothing otherwise.
void reportFirstPaintForBenchmark(QWidget *widget);

} // namespace kelvara::core
