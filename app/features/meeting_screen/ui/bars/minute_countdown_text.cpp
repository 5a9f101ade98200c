/*
 * Shows a minute running down on a one-second timer that starts with the widget. tick() lowers the
 * count and the label together, then ends the run by calling the callback.
 */
#include "features/meeting_screen/ui/bars/minute_countdown_text.h"

#include "features/meeting_session/domain/meeting_times.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

QString textOf(int seconds)
{
    return formatElapsed(std::chrono::seconds(seconds), HoursShown::fromOneHour);
}

} // namespace

MinuteCountdownText::MinuteCountdownText(std::function<void()> ended, QWidget *parent)
    : QWidget(parent)
    , m_ended(std::move(ended))
    , m_label(new ui::KitLabel(
          textOf(kSeconds), [](const QWidget *w) { return ui::appTextStylesOf(w).medium20; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, this))
{
    setObjectName(u"recordingCountdown"_s);
    m_label->setAlignment(Qt::AlignCenter);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_label);
    m_ticker.setInterval(std::chrono::seconds(1));
    connect(&m_ticker, &DelayTimer::timeout, this, &MinuteCountdownText::tick);
    m_ticker.start();
}

QString MinuteCountdownText::text() const
{
    return m_label->text();
}

void MinuteCountdownText::tick()
{
    // Checked before the step, so "00:00" stays up for a full tick: the 60th tick shows it, the
    // 61st ends the run.
    if (m_left < 1) {
        m_ticker.stop();
        // Moved out first, so it runs at most once and lives on in the local even if it destroys
        // this widget.
        if (auto ended = std::exchange(m_ended, {}))
            ended();
        return;
    }
    --m_left;
    m_label->setText(textOf(m_left));
}

} // namespace kelvara::room
