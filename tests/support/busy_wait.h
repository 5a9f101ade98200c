#pragma once

#include "support/state_wait.h"

#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace kelvara::testing {

// Waits for `done` with the event loop running at full speed meanwhile: an upload's body
// crosses to the network thread a chunk per turn, which QTest::qWaitFor's naps would make take
// a minute.
inline bool waitSpinning(const std::function<bool()> &done, int timeoutMs = kStateWaitMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start(5);
    limit.start(timeoutMs);
    loop.exec();
    return done();
}

} // namespace kelvara::testing
