#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace kelvara::ui {

// Follows a left-button drag that starts anywhere over an area, its children included (a touch
// comes as the mouse events Qt makes of it). Once the drag passes a few pixels, claims decides
// whether it is the area's; a claimed drag reaches no child any more, and the pressed child
// drops its press without a tap.
class DragWatch final : public QObject {
    Q_OBJECT
public:
    struct Handlers {
        // Asked once per drag, with the movement so far.
        std::function<bool(QPoint travelled)> claims;
        std::function<void(QPoint travelled)> moved;
        std::function<void(QPoint travelled)> released;
    };
    static constexpr int kSlop = 8;

    DragWatch(QWidget *area, Handlers handlers);
    [[nodiscard]] bool dragging() const { return m_claimed; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_area;
    Handlers m_handlers;
    QPointer<QWidget> m_pressed; // the child the press went to
    QPoint m_start;
    bool m_asked = false;
    bool m_claimed = false;
};

} // namespace kelvara::ui
