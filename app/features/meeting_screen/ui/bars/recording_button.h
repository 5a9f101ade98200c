#pragma once

#include <QWidget>

#include <functional>
#include <optional>

namespace kelvara::room {

// The running recording in the bar, which stops it: "Recording" with the time since the start
// (read once: a new recording makes a new button), or in compact form the pause icon alone.
class RecordingButton final : public QWidget {
    Q_OBJECT
public:
    RecordingButton(std::optional<qint64> startSeconds, bool compact, std::function<void()> stop,
                    QWidget *parent = nullptr);

    [[nodiscard]] std::optional<qint64> start() const { return m_start; }
    [[nodiscard]] bool compact() const { return m_compact; }
    [[nodiscard]] QString timeText() const;

private:
    std::optional<qint64> m_start;
    bool m_compact;
};

} // namespace kelvara::room
