/*
 * Joins a participant list to lazily built rows: show() stores the entries and context and passes
 * the identities on as keys, and the two callbacks fill rows from the stored data by index. Index
 * and key must therefore refer to the same position in m_entries.
 */
#include "features/participants/ui/panel/participant_row_list.h"

#include "features/meeting_session/domain/session_room_admin.h"
#include "ui_kit/layout/lazy_keyed_rows.h"

namespace kelvara::room {

ParticipantRowList::ParticipantRowList(ParticipantRowServices services, QWidget *parent,
                                       int spacing)
    : m_services(std::move(services))
    , m_rows(new ui::LazyKeyedRows(
          ParticipantPanelRow::kHeight, spacing,
          [this](int index, QWidget *rowParent) {
              auto *row = new ParticipantPanelRow(m_services, rowParent);
              row->show(m_entries[index], m_context);
              return row;
          },
          [this](QWidget *row, int index) {
              static_cast<ParticipantPanelRow *>(row)->show(m_entries[index], m_context);
          },
          parent))
{
}

void ParticipantRowList::show(const QList<models::ParticipantWithMeta> &entries,
                              const ParticipantRowContext &context)
{
    // Equal input is dropped, which spares the rows a redraw for state changes that don't concern
    // them.
    if (entries == m_entries && context == m_context)
        return;
    // Both members are set before setKeys(), since the callbacks read them; otherwise a new index
    // could be looked up in the old list.
    m_entries = entries;
    m_context = context;
    QStringList keys;
    keys.reserve(entries.size());
    for (const auto &entry : entries)
        keys.append(identityOf(entry));
    m_rows->setKeys(std::move(keys));
}

ParticipantPanelRow *ParticipantRowList::rowOf(const QString &identity) const
{
    // The cast holds because the builder above creates nothing but ParticipantPanelRows.
    return static_cast<ParticipantPanelRow *>(m_rows->rowOf(identity));
}

} // namespace kelvara::room
