#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

class QVariantAnimation;

namespace kelvara::ui {

// Side panels over the current screen: a pushed panel slides in from the right, the one it
// covers slides out to the left, and a tap anywhere outside the top panel closes it.
class PanelStack final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlideMs = 300;
    explicit PanelStack(QWidget *parent = nullptr);
    ~PanelStack() override;
    // The panel keeps its own width and stands at the right edge.
    void push(QWidget *panel);
    void pop();
    int count() const { return int(m_panels.size()); }
    QWidget *top() const { return m_panels.empty() ? nullptr : m_panels.back().data(); }
    void finishAnimations();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *) override;

private:
    void place(qreal t);
    std::vector<QPointer<QWidget>> m_panels;
    QPointer<QWidget> m_leaving;
    bool m_popping = false;
    quint64 m_lastRelease = 0;
    QVariantAnimation *m_slide;
};

} // namespace kelvara::ui
