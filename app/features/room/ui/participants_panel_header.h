#pragma once

#include "models/room/in_meeting_values.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace kelvara::ui {
class CounterChip;
class KitLabel;
class PopupMenuPanel;
} // namespace kelvara::ui

namespace kelvara::room {

// One choice of the participants panel: which list it shows, under what label.
struct ParticipantFilterEntry {
    models::ParticipantFilter filter = models::ParticipantFilter::active;
    QString label;
};

// The panel's choices in order: active, banned and, only in a room with a waiting room, the
// waiting room.
[[nodiscard]] QList<ParticipantFilterEntry> participantFilterTable(const QObject *context,
                                                                   bool hasWaitingRoom);

// The label of the list the participants panel shows. A moderator taps it
// ("participantFilterChooser", with its drop-down arrow) to choose another list and sees how
// many the list holds ("participantFilterCount"); anybody else sees only the label
// ("participantFilterLabel").
class ParticipantsPanelHeader final : public QWidget {
    Q_OBJECT
public:
    explicit ParticipantsPanelHeader(std::function<void(models::ParticipantFilter)> choose,
                                     QWidget *parent = nullptr);

    // The selected filter must be in the table.
    void showFilter(const QList<ParticipantFilterEntry> &table, models::ParticipantFilter selected,
                    bool moderator, qsizetype count);

    // The label as shown, the chooser's for a moderator.
    [[nodiscard]] QString label() const;

private:
    QWidget *makeChooserAnchor();

    std::function<void(models::ParticipantFilter)> m_choose;
    QString m_text;
    // Before the chooser: its anchor, which holds this label, is built with it.
    QPointer<ui::KitLabel> m_chooserLabel;
    ui::PopupMenuPanel *m_chooser;
    ui::CounterChip *m_count;
    ui::KitLabel *m_label;
};

} // namespace kelvara::room
