#pragma once

#include "features/meeting_session/state/meeting_room_holder.h"

#include <QWidget>

namespace kelvara::room {

// How many people are in the meeting (the others and the user), on the badge colour.
class ParticipantCountBadge final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 15;

    explicit ParticipantCountBadge(MeetingRoomHolder &meeting, QWidget *parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_count = 1;
};

} // namespace kelvara::room
