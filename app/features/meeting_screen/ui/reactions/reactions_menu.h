#pragma once

#include "models/records/room_records.h"

#include <QWidget>

#include <functional>

namespace kelvara::room {

// The nine reactions in a row. The reaction under the pointer is the selected one and stands a
// little higher; a click on the selected reaction sends it. On a touch screen, where nothing
// hovers, the first tap selects and the second sends.
class ReactionsMenu final : public QWidget {
    Q_OBJECT
public:
    explicit ReactionsMenu(std::function<void(models::ReactionType)> send,
                           QWidget *parent = nullptr);

    [[nodiscard]] models::ReactionType selected() const { return m_selected; }
    void select(models::ReactionType type);
    // Sends `type` when it is the selected reaction, else selects it.
    void sendReaction(models::ReactionType type);

Q_SIGNALS:
    void selectionChanged(kelvara::models::ReactionType selected);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void(models::ReactionType)> m_send;
    models::ReactionType m_selected = models::ReactionType::none;
};

} // namespace kelvara::room
