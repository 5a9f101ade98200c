#pragma once

#include <QObject>

#include <chrono>

class QVariantAnimation;
class QWidget;

namespace kelvara::polls {

// Moves a widget's height to what its layout asks for over `duration`, its top edge staying
// where it is: what does not fit yet is cut off at the bottom. The first height, and any while
// hidden, is taken at once.
class HeightTween final : public QObject {
    Q_OBJECT
public:
    HeightTween(QWidget *target, std::chrono::milliseconds duration);

    [[nodiscard]] bool isRunning() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();

    QWidget *m_target;
    QVariantAnimation *m_animation;
    int m_goal = -1;
};

} // namespace kelvara::polls
