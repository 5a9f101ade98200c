/*
 * Builds the app bar's recording label and swaps it by cross-fade. showRecording compares the
 * given start with the one on show, retires the old label through a fade to zero that ends in its
 * deletion, then makes a label for the new start and fades it in. Both share one grid cell, so
 * they overlap during the change. m_start and m_label describe the current label alone; one that
 * is fading out is reached only by its own animation.
 */
#include "features/meeting_screen/ui/bars/recording_indicator.h"

#include "core/texts/texts_table.h"
#include "features/meeting_screen/domain/meeting_screen_texts.h"
#include "features/meeting_screen/ui/bars/elapsed_time_text.h"
#include "ui_kit/controls/animation/lottie_view.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

QEasingCurve easeInOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // An easing curve has to run from (0, 0) to (1, 1), so the single segment ends at (1, 1).
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

} // namespace

MeetingTimerText::MeetingTimerText(qint64 recordStartSeconds, QWidget *parent)
    : QWidget(parent)
    , m_time(new ElapsedTimeText(recordStartSeconds, HoursShown::always, this))
{
    auto *animation = new ui::LottieView(u"assets/lottie/reactions/recording.json"_s, 20, this);
    animation->setFixedSize(20, 20);
    auto *label = new ui::KitLabel(
        {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium14; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, this);
    label->setMaxLines(1);
    localizeText(label, &ui::KitLabel::setText, &MeetingScreenTexts::recording);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(animation);
    row->addSpacing(2);
    row->addWidget(label);
    row->addSpacing(8);
    row->addWidget(m_time, 1);
}

QString MeetingTimerText::time() const
{
    return m_time->text();
}

RoomAppbarRecordingIndicator::RoomAppbarRecordingIndicator(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"RoomAppbarRecordingIndicator"_s);
    auto *cell = new QGridLayout(this);
    cell->setContentsMargins(0, 0, 0, 0);
}

void RoomAppbarRecordingIndicator::showRecording(std::optional<qint64> recordStartSeconds)
{
    if (recordStartSeconds == m_start)
        return;
    m_start = recordStartSeconds;
    if (m_label) {
        // The leaving label gives up its name and the pointer at once, so neither a lookup by name
        // nor label() finds it during the fade.
        m_label->setObjectName({});
        fade(m_label, false);
        m_label = nullptr;
    }
    if (!m_start)
        return;
    m_label = new MeetingTimerText(*m_start, this);
    m_label->setObjectName(u"recordingIndicator"_s);
    static_cast<QGridLayout *>(layout())->addWidget(m_label, 0, 0);
    fade(m_label, true);
}

// The outgoing label goes once it has faded out.
void RoomAppbarRecordingIndicator::fade(QWidget *widget, bool in)
{
    auto *opacity = new QGraphicsOpacityEffect(widget);
    opacity->setOpacity(in ? 0 : 1);
    widget->setGraphicsEffect(opacity);
    auto *animation = new QVariantAnimation(widget);
    animation->setDuration(kFadeMs);
    animation->setEasingCurve(easeInOut());
    animation->setStartValue(in ? 0.0 : 1.0);
    animation->setEndValue(in ? 1.0 : 0.0);
    // The effect is the context object: when setGraphicsEffect deletes it the connection goes too,
    // and the lambda is not left with a dangling pointer.
    connect(animation, &QVariantAnimation::valueChanged, opacity,
            [opacity](const QVariant &value) { opacity->setOpacity(value.toReal()); });
    // A label that has fully faded in drops its effect, so it is painted directly again.
    connect(animation, &QVariantAnimation::finished, widget, [widget, in] {
        if (in)
            widget->setGraphicsEffect(nullptr);
        else
            widget->deleteLater();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace kelvara::room
