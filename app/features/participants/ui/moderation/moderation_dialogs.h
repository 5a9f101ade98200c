#pragma once

#include "models/records/participant_meta.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace kelvara::ui {
class DialogVeil;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::room {

// The card's questions about one participant: a title over a line, the participant (avatar,
// name and an optional second line), a text, the confirming button and "Cancel". It answers
// once: true from the confirming button, false from "Cancel", none when dismissed (Esc or a tap
// beside it); then it goes.
class ModerationQuestion final : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString title, secondLine, text, confirm, confirmIcon, cancel;
    };
    ModerationQuestion(const models::ParticipantMeta &participant, const Texts &texts,
                       std::function<void(std::optional<bool>)> answered);

    // Shows it over host's window (a dimmed, dismissible barrier).
    void open(QWidget *host);
    // As tall as its wrapped texts at its fixed width.
    QSize sizeHint() const override;

private:
    void answer(std::optional<bool> answer);

    std::function<void(std::optional<bool>)> m_answered;
    ui::PriorityButton *m_confirm;
    ui::PriorityButton *m_cancel;
    QWidget *m_body;
    ui::DialogVeil *m_veil = nullptr;
};

// "Assign as moderator" over host ("assignModeratorDialog"); answered as above.
ModerationQuestion *confirmAssignModerator(QWidget *host, const models::ParticipantMeta &meta,
                                           std::function<void(std::optional<bool>)> answered);

// "Block" over host ("blockParticipantDialog"): its confirming button runs confirm, then the
// dialog closes; "Cancel" and a dismissal run nothing.
ModerationQuestion *confirmBlockParticipant(QWidget *host, const models::ParticipantMeta &meta,
                                            std::function<void()> confirm);

} // namespace kelvara::room
