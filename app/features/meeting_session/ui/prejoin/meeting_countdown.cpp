/*
 * Shows the time left until a moment and reports once when it has come. A one-second ticker drives
 * tick(), which has showLeft() write the label and uses the seconds it returns to decide whether
 * to stop. Each value is computed afresh from the wall clock, so late ticks do not add up to a
 * drift.
 */
#include "features/meeting_session/ui/prejoin/meeting_countdown.h"

#include "base/time/delay_timer.h"
#include "base/time/wall_clock.h"
#include "core/texts/texts_table.h"
#include "features/meeting_session/domain/meeting_session_texts.h"
#include "features/meeting_session/domain/prejoin/prepare_room_rules.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {

MeetingCountdown::MeetingCountdown(QDateTime startsAt, std::function<void()> ended, QWidget *parent)
    : QWidget(parent)
    , m_startsAt(std::move(startsAt))
    , m_ended(std::move(ended))
    , m_label(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium16; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, this))
    , m_ticker(new DelayTimer(this))
{
    setObjectName(u"meetingCountdown"_s);
    m_label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_label);
    m_ticker->setInterval(std::chrono::seconds(1));
    connect(m_ticker, &DelayTimer::timeout, this, [this] { tick(); });
    // Only the text is refreshed here and the returned seconds are ignored; the end is left to
    // tick().
    onLanguageChange(this, [this] { showLeft(); });
    m_ticker->start();
}

QString MeetingCountdown::text() const
{
    return m_label->text();
}

qint64 MeetingCountdown::showLeft()
{
    // Whole seconds rounded up: "00:00:00" only once the moment has come.
    const qint64 ms = wallClockNow().msecsTo(m_startsAt);
    // 1500 ms gives (1500 + 999) / 1000 = 2, and 1 ms still gives 1.
    const qint64 left = ms <= 0 ? 0 : (ms + 999) / 1000;
    m_label->setText(textsOf<MeetingSessionTexts>(this).meetingStartsIn +
                     countdownText(std::chrono::seconds(left)));
    return left;
}

void MeetingCountdown::tick()
{
    if (showLeft() > 0)
        return;
    m_ticker->stop();
    // The callback is moved out before the call, so it runs at most once and stays alive even if
    // it leads to this widget being destroyed.
    if (auto ended = std::exchange(m_ended, {}))
        ended();
}

} // namespace kelvara::room
