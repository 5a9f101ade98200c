#pragma once

#include "features/participants/ui/panel/participant_row_list.h"

#include <QWidget>

#include <memory>

namespace kelvara::room {

// The people of the sub-room the user is in, as panel rows in one scrolling list.
class SubRoomParticipantsList final : public QWidget {
    Q_OBJECT
public:
    explicit SubRoomParticipantsList(ParticipantRowServices services, QWidget *parent = nullptr);
    ~SubRoomParticipantsList() override;

    void show(const QList<models::ParticipantWithMeta> &entries,
              const ParticipantRowContext &context);
    [[nodiscard]] ParticipantPanelRow *rowOf(const QString &identity) const;

private:
    std::unique_ptr<ParticipantRowList> m_list;
};

} // namespace kelvara::room
