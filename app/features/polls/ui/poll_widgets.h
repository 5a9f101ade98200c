#pragma once

#include "models/polls/poll_entities.h"
#include "models/records/participant_meta.h"
#include "ui_kit/controls/buttons/priority_button.h"

#include <QString>

#include <functional>

namespace kelvara::ui {
class KitLabel;
} // namespace kelvara::ui

namespace kelvara::polls {

enum class LabelLook { title, body, secondary, heading };

// The small parts every poll screen is made of.
ui::KitLabel *pollLabel(const QString &text, LabelLook look, const QString &name = {});
// A large, full-width button with its label only; no onTap: disabled.
ui::PriorityButton *pollButton(const QString &label, ui::PriorityButtonStyle style,
                               const QString &name, std::function<void()> onTap);

// Takes a view out of the screen tree now and deletes it once its own input is over (a
// button may be replacing its own page).
void discard(QWidget *view);

[[nodiscard]] bool isPollModerator(const models::ParticipantMeta &meta);

// "5 answers" / "5 ответов", by the plural rules of the widget's language.
[[nodiscard]] QString answersCountText(const QWidget *context, int count);
[[nodiscard]] QString votedCountText(const QWidget *context, int count);

// One answer option as a result: its text and its vote count, coloured when this user chose it.
// The row carries the option's id ("answerId").
QWidget *makeAnswerResultRow(const models::PollAnswerEntity &answer);
// Shows a new vote count in a row made above.
void showAnswerVotes(QWidget *row, int votes);

} // namespace kelvara::polls
