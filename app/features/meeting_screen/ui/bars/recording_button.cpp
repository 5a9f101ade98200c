/*
 * Shows that a recording runs and stops it on a press, in one of two forms fixed at construction.
 * The compact form is a control bar button with a label and no time; the wide one is a button with
 * icon, label and clock laid over it. Changing form or start means making a new widget.
 */
#include "features/meeting_screen/ui/bars/recording_button.h"

#include "core/texts/texts_table.h"
#include "features/meeting_screen/domain/meeting_screen_texts.h"
#include "features/meeting_screen/ui/bars/control_bar_button.h"
#include "features/meeting_screen/ui/bars/elapsed_time_text.h"
#include "ui_kit/controls/buttons/hover_hint.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

const QString kPause = u"assets/new_icons/size20/ic_pause.svg"_s;

} // namespace

RecordingButton::RecordingButton(std::optional<qint64> startSeconds, bool compact,
                                 std::function<void()> stop, QWidget *parent)
    : QWidget(parent)
    , m_start(startSeconds)
    , m_compact(compact)
{
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (compact) {
        auto *button = makeControlBarButton(u"recordingButton"_s, this);
        // The whole look is set again on a language change, with the tap handler in it, so the
        // lambda keeps its own copy of `stop`.
        onLanguageChange(button, [button, stop] {
            showControlBarButton(button,
                                 {.iconAsset = kPause,
                                  .label = textsOf<MeetingScreenTexts>(button).stopRecording,
                                  .onTap = stop});
        });
        outer->addWidget(button);
        // Nothing below runs for the compact form, so it has no clock for timeText() to find.
        return;
    }
    auto *button = new ui::PriorityButton({}, ui::PriorityButtonSize::large,
                                          ui::PriorityButtonStyle::primaryInvert, this);
    button->setObjectName(u"recordingButton"_s);
    button->setFixedSize(204, 52);
    button->setCornerRadius(16);
    // Moving is fine here: the compact branch, which copies `stop`, has already returned.
    button->setOnTap(std::move(stop));
    ui::HintTooltip::Options above;
    above.maxWidth = 300;
    auto *hint = ui::HintTooltip::attach(button, {}, above);
    // The hint names what a press does, while the label below names the state.
    localizeText(hint, &ui::HintTooltip::setMessage, &MeetingScreenTexts::stopRecording);
    // The row is set on the button itself, whose own label stays empty, so icon, text and clock
    // become its children and lie over its face.
    auto *row = new QHBoxLayout(button);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(8);
    auto *icon = new ui::SvgIcon(kPause, {}, 20);
    icon->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; });
    icon->setFixedSize(20, 20);
    // As children they would take the presses meant for the button; the same holds for the label
    // and the clock.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *label = new ui::KitLabel(
        {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium14; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; });
    localizeText(label, &ui::KitLabel::setText, &MeetingScreenTexts::recording);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *time = new ElapsedTimeText(m_start, HoursShown::fromOneHour);
    time->setObjectName(u"recordingTime"_s);
    time->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Equal stretches at both ends keep the group centred in the 204 wide button as the time grows
    // longer.
    row->addStretch();
    row->addWidget(icon);
    row->addWidget(label);
    row->addWidget(time);
    row->addStretch();
    outer->addWidget(button);
}

// Looks the clock up by its object name, so that name must stay the same in both places; the
// compact form gives an empty string.
QString RecordingButton::timeText() const
{
    const auto *time = findChild<ElapsedTimeText *>(u"recordingTime"_s);
    return time ? time->text() : QString();
}

} // namespace kelvara::room
