#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace kelvara::ui {

class DragWatch;
class LoadingSpinner;

// Pulling an area down while its content stands at its top shows the kit's spinner under the
// finger; let go past the threshold, it refreshes. The pull ends at once, without waiting for
// what the refresh brings.
class PullToRefresh final : public QObject {
    Q_OBJECT
public:
    static constexpr int kThreshold = 80;

    PullToRefresh(QWidget *area, std::function<bool()> atTop, std::function<void()> refresh);
    // The spinner's holder, shown only while a pull lasts.
    [[nodiscard]] QWidget *indicator() const { return m_indicator; }
    [[nodiscard]] int pulled() const { return m_pulled; }

private:
    void follow(int pulled);

    QWidget *m_area;
    std::function<bool()> m_atTop;
    std::function<void()> m_refresh;
    QWidget *m_indicator;
    LoadingSpinner *m_spinner;
    int m_pulled = 0;
};

} // namespace kelvara::ui
