#pragma once

#include "features/meeting_session/domain/values/in_meeting_values.h"

#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace kelvara::room {

class SelectableParticipantRow;

// A column of pickable participants; rows are reused in place as the list changes.
class SelectableParticipantList final : public QWidget {
    Q_OBJECT
public:
    // Gets the tapped participant's identity.
    explicit SelectableParticipantList(std::function<void(const QString &)> tap,
                                       QWidget *parent = nullptr);

    // selection absent: no room is being filled.
    void showPeople(const QList<models::ParticipantWithMeta> &people,
                    const std::optional<QStringList> &selection, const QString &highlight);
    [[nodiscard]] QList<SelectableParticipantRow *> rows() const { return m_rows; }

private:
    std::function<void(const QString &)> m_tap;
    QVBoxLayout *m_column;
    QList<SelectableParticipantRow *> m_rows;
    QStringList m_identities; // of the rows, in order
};

} // namespace kelvara::room
