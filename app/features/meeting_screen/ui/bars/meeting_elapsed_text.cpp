/*
 * Wraps a clock that is replaced once, when the first usable start arrives.
 */
#include "features/meeting_screen/ui/bars/meeting_elapsed_text.h"

#include "features/meeting_screen/ui/bars/elapsed_time_text.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {

MeetingElapsedText::MeetingElapsedText(QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    makeClock(std::nullopt);
}

void MeetingElapsedText::setStart(qint64 startSeconds)
{
    // The first positive start wins; later ones are ignored, so the clock does not jump.
    if (m_started || startSeconds <= 0)
        return;
    m_started = true;
    makeClock(startSeconds);
}

QString MeetingElapsedText::text() const
{
    return m_clock->text();
}

void MeetingElapsedText::makeClock(std::optional<qint64> start)
{
    // Deleting the old clock also takes it out of the layout; on the first call it is null.
    delete m_clock;
    m_clock = new ElapsedTimeText(start, HoursShown::always, this);
    m_clock->setObjectName(u"meetingClock"_s);
    layout()->addWidget(m_clock);
}

} // namespace kelvara::room
