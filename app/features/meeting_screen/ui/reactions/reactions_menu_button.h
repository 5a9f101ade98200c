#pragma once

#include "models/records/room_records.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace kelvara::ui {
class PriorityButton;
}

namespace kelvara::room {

// The reactions button: a tap opens the reactions picker over the window, its bottom centre
// 8 px above the button, growing and fading in over 200 ms; a tap anywhere else or on the
// button again closes it the same way back.
class ReactionsMenuButton final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAnimationMs = 200;

    ReactionsMenuButton(std::function<void(models::ReactionType)> chosen,
                        QWidget *parent = nullptr);
    ~ReactionsMenuButton() override;

    // Opened from elsewhere (the more-options menu), the picker stands over that anchor.
    void toggle(QWidget *anchor = nullptr);
    [[nodiscard]] bool isOpen() const { return m_open; }
    // The picker over the window while it is shown.
    [[nodiscard]] QWidget *picker() const { return m_overlay; }

private:
    void open();
    void close();
    void applyLabel();
    void place(qreal progress);

    std::function<void(models::ReactionType)> m_chosen;
    ui::PriorityButton *m_button;
    QPointer<QWidget> m_overlay;
    QPointer<QWidget> m_picker;
    QPointer<QWidget> m_anchor;
    QVariantAnimation *m_animation;
    bool m_open = false;
};

} // namespace kelvara::room
