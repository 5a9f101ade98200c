#pragma once

#include <QObject>

class QWidget;

namespace kelvara::core {

// For the start-up benchmark: with KELVARA_BENCH_FIRST_PAINT set, prints
// "first-paint-ns <CLOCK_MONOTONIC ns>" after the widget's first paint; the benchmark reads
// the rest from /proc and stops the process.
// Does nothing otherwise.
void reportFirstPaintForBenchmark(QWidget *widget);

} // namespace kelvara::core
