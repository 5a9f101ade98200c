#pragma once

#include "models/records/room_records.h"

#include <QWidget>

#include <functional>

namespace kelvara::room {

// "reaction:<wire name>", e.g. "reaction:REACTION_TYPE_LIKE".
[[nodiscard]] QString reactionNameOf(models::ReactionType type);

// The nine reactions in a row; a tap sends one.
class MeetingReactionsBar final : public QWidget {
    Q_OBJECT
public:
    explicit MeetingReactionsBar(const std::function<void(models::ReactionType)> &chosen,
                                 QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace kelvara::room
