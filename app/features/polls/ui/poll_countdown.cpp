/*
 * Keeps the remaining seconds and a QTimer that lowers them, emitting ticked on start and after
 * each step. countdownText turns such a number into padded text.
 */
#include "features/polls/ui/poll_countdown.h"

#include <QTimer>

using namespace Qt::StringLiterals;

namespace kelvara::polls {

PollCountdown::PollCountdown(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (!m_remaining)
            return;
        m_remaining = *m_remaining - 1;
        Q_EMIT ticked();
        if (*m_remaining == 0)
            m_timer->stop();
    });
}

void PollCountdown::start(int seconds)
{
    m_timer->stop();
    // Kept even when negative: after start(-5) remaining gives -5, which countdownText shows as
    // "00:00:00".
    m_remaining = seconds;
    Q_EMIT ticked();
    // A start at or below 0 would never reach 0 by counting down: it stays where it is.
    if (seconds > 0)
        m_timer->start();
}

void PollCountdown::stop()
{
    m_timer->stop();
    m_remaining.reset();
}

QString countdownText(int seconds)
{
    const int s = std::max(seconds, 0);
    // 3725 gives 1 hour, 62 % 60 = 2 minutes and 5 seconds: "01:02:05".
    return u"%1:%2:%3"_s.arg(s / 3600, 2, 10, QChar(u'0'))
        .arg(s / 60 % 60, 2, 10, QChar(u'0'))
        .arg(s % 60, 2, 10, QChar(u'0'));
}

} // namespace kelvara::polls
