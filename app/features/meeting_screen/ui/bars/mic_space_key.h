#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace kelvara::room {

// Space in the widget's window as the microphone key: each release that is not a key repeat
// runs `released` once, whether or not the bar is shown, unless a text field has the keyboard
// or `applies` says no. The press is taken too, so no focused button reacts to it.
class MicSpaceKey final : public QObject {
    Q_OBJECT
public:
    MicSpaceKey(QWidget *owner, std::function<bool()> applies, std::function<void()> released);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_owner;
    std::function<bool()> m_applies;
    std::function<void()> m_released;
};

} // namespace kelvara::room
