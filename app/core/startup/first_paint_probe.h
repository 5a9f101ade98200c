#pragma once

#include <qcorotask.h>

#include <chrono>

class QWidget;

namespace kelvara::core {

// Watches the widget's first paint; the next turn of the event loop after it, the frame is
// painted and flushed. Then, for the start-up benchmark and its tests:
// - with KELVARA_BENCH_FIRST_PAINT set, prints "first-paint-ns <CLOCK_MONOTONIC ns>" (the
//   benchmark reads the rest from /proc and stops the process);
// - with KELVARA_FIRST_PAINT_MAPS naming a file, copies /proc/self/maps there, so that what was
//   mapped to draw the first frame can be read.
// Only the first call watches.
void watchFirstPaint(QWidget *widget);

// Resumes once the watched widget's first frame is flushed: what the first frame does not draw
// waits for it. At once when nothing is watched or the frame was flushed already; at the latest
// after `atMost`, for a window that is never shown.
QCoro::Task<> firstPaintFlushed(std::chrono::milliseconds atMost);

} // namespace kelvara::core
