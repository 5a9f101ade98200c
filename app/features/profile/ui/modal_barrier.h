#pragma once

#include <QWidget>

#include <functional>

namespace kelvara::profile {

// A modal dialog over the whole window: 54 % black behind the centred content; a tap on
// the barrier or Esc dismisses it. It keeps the keyboard while shown and removes itself
// once answered.
class ModalBarrier final : public QWidget {
    Q_OBJECT
public:
    // Parents itself to context's window; onDismiss runs for a barrier tap or Esc.
    static ModalBarrier *show(QWidget *context, QWidget *content, std::function<void()> onDismiss);
    void dismiss(); // closes without running onDismiss
    QWidget *content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ModalBarrier(QWidget *window, QWidget *content, std::function<void()> onDismiss);
    void cancel();
    QWidget *m_content;
    std::function<void()> m_onDismiss;
};

} // namespace kelvara::profile
