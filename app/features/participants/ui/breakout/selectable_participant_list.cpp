/*
 * Keeps a column of rows in step with a list of participants. showPeople refills the rows by
 * position, adds rows when the list has grown and drops the tail when it has shrunk. A row's tap
 * reports the identity its position holds at that moment.
 */
#include "features/participants/ui/breakout/selectable_participant_list.h"

#include "features/meeting_session/domain/session_room_admin.h"
#include "features/participants/ui/breakout/selectable_participant_row.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {

SelectableParticipantList::SelectableParticipantList(std::function<void(const QString &)> tap,
                                                     QWidget *parent)
    : QWidget(parent)
    , m_tap(std::move(tap))
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
}

void SelectableParticipantList::showPeople(const QList<models::ParticipantWithMeta> &people,
                                           const std::optional<QStringList> &selection,
                                           const QString &highlight)
{
    m_identities.clear();
    for (qsizetype i = 0; i < people.size(); ++i) {
        const QString identity = identityOf(people[i]);
        m_identities.append(identity);
        if (i == m_rows.size()) {
            auto *row = new SelectableParticipantRow(
                [this, i] {
                    // The row captures its index, not an identity, since a reused row may show
                    // someone else after the next list. The bound check covers a row whose index
                    // is now past the end.
                    if (i < m_identities.size())
                        m_tap(m_identities[i]);
                },
                this);
            m_column->addWidget(row);
            m_rows.append(row);
        }
        SelectableParticipantRow *row = m_rows[i];
        row->setObjectName(u"selectableParticipant:"_s + identity);
        // An absent selection gives the row no value at all, while a present but empty one gives
        // false, an unticked box.
        row->setEntry(people[i],
                      selection ? std::optional(selection->contains(identity)) : std::nullopt,
                      highlight);
        row->setVisible(true);
    }
    // A row may be the sender of the tap that brought this list.
    while (m_rows.size() > people.size()) {
        // Taking from the end keeps the captured indexes of the others right: five rows for three
        // people lose 4, then 3.
        SelectableParticipantRow *gone = m_rows.takeLast();
        gone->hide();
        gone->setParent(nullptr);
        gone->deleteLater();
    }
}

} // namespace kelvara::room
