#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace kelvara::ui {

// Tells each time a widget comes fully into view: it is shown and no modal veil lies over it
// (a dialog over it closed, or the widget shown again). Going out of view tells nothing.
class FullViewWatch final : public QObject {
    Q_OBJECT
public:
    FullViewWatch(QWidget *watched, std::function<void()> onFullyInView);
    [[nodiscard]] bool fullyInView() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchAncestors();
    void scheduleCheck();
    void check();

    QPointer<QWidget> m_watched;
    std::function<void()> m_onFullyInView;
    bool m_inView = false;
    bool m_checkScheduled = false;
};

} // namespace kelvara::ui
