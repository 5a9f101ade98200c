#pragma once

#include <QWidget>

class QVariantAnimation;

namespace kelvara::room {

// A bar's place in the meeting page: the bar at its own height while shown, else a gap of a
// fixed height. Each change is a 200 ms vertical size transition that clips the bar.
class BarSlot final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTransitionMs = 200;

    BarSlot(QWidget *bar, int hiddenHeight, QWidget *parent = nullptr);

    void setBarShown(bool shown);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[nodiscard]] int barHeight() const;
    [[nodiscard]] int targetHeight() const;
    void placeBar();
    void followBar();

    QWidget *m_bar;
    int m_hiddenHeight;
    bool m_shown = true;
    QVariantAnimation *m_transition;
};

} // namespace kelvara::room
