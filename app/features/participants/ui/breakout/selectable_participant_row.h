#pragma once

#include "features/meeting_session/domain/values/in_meeting_values.h"

#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace kelvara::ui {
class LabeledCheckbox;
class UserAvatar;
} // namespace kelvara::ui

namespace kelvara::room {

// A participant to pick for a breakout room: avatar, name with the search matches marked and,
// while a room is being filled, a checkbox. A tap on the row or the box runs the tap handler.
class SelectableParticipantRow final : public QWidget {
    Q_OBJECT
public:
    SelectableParticipantRow(std::function<void()> tap, QWidget *parent = nullptr);

    // selected absent: no room is being filled, no checkbox.
    void setEntry(const models::ParticipantWithMeta &person, std::optional<bool> selected,
                  const QString &highlight);
    [[nodiscard]] std::optional<bool> selected() const;
    [[nodiscard]] QString name() const { return m_name; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_tap;
    ui::UserAvatar *m_avatar;
    QVBoxLayout *m_nameSlot;
    QWidget *m_nameView = nullptr;
    ui::LabeledCheckbox *m_check;
    QString m_name;
    QString m_highlight;
};

} // namespace kelvara::room
