#pragma once

#include <QObject>
#include <QString>

#include <optional>

class QTimer;

namespace kelvara::polls {

// The poll's remaining time, shared by every countdown text: start counts down once a
// second and stays at 0; stop forgets the time without telling the listeners.
class PollCountdown final : public QObject {
    Q_OBJECT
public:
    explicit PollCountdown(QObject *parent = nullptr);

    void start(int seconds);
    void stop();
    [[nodiscard]] std::optional<int> remaining() const { return m_remaining; }

Q_SIGNALS:
    void ticked();

private:
    QTimer *m_timer;
    std::optional<int> m_remaining;
};

// 90 -> "00:01:30"; hours are not limited to two digits.
[[nodiscard]] QString countdownText(int seconds);

} // namespace kelvara::polls
