#pragma once

#include "features/participants/ui/panel/participant_panel_row.h"

#include <QList>

namespace kelvara::ui {
class LazyKeyedRows;
}

namespace kelvara::room {

// The participants of one list as ParticipantPanelRows keyed by identity, built only near the
// view. Any change of the list or of what the rows read redraws the rows kept.
class ParticipantRowList final {
public:
    static constexpr int kSpacing = 8;

    ParticipantRowList(ParticipantRowServices services, QWidget *parent, int spacing = kSpacing);

    void show(const QList<models::ParticipantWithMeta> &entries,
              const ParticipantRowContext &context);
    [[nodiscard]] ui::LazyKeyedRows *rows() const { return m_rows; }
    [[nodiscard]] ParticipantPanelRow *rowOf(const QString &identity) const;

private:
    ParticipantRowServices m_services;
    QList<models::ParticipantWithMeta> m_entries;
    ParticipantRowContext m_context;
    ui::LazyKeyedRows *m_rows;
};

} // namespace kelvara::room
