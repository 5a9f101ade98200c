#pragma once

#include "features/meeting_session/domain/prejoin/prepare_room_rules.h"

#include <QWidget>

#include <functional>

namespace kelvara::ui {
class KitLabel;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::room {

// The full page shown instead of the pre-join form when joining is refused: an icon, a title,
// a text and Back (and, for a private meeting, Authorization first).
class JoinRefusalPage final : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> back;
        std::function<void()> authorize; // private meeting only
    };

    JoinRefusalPage(JoinRefusal refusal, Actions actions, QWidget *parent = nullptr);
    JoinRefusal refusal() const { return m_refusal; }
    QString title() const;
    QString text() const;

private:
    void applyTexts();

    JoinRefusal m_refusal;
    ui::KitLabel *m_title;
    ui::KitLabel *m_text;
    ui::PriorityButton *m_back = nullptr;
    ui::PriorityButton *m_authorize = nullptr;
};

} // namespace kelvara::room
