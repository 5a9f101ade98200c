#pragma once

#include <QObject>

namespace kelvara::room {

// The microphone's level for the meeting's meter, 0 to 100, from the recorder's amplitude
// reports in dBFS (-60 and below is silence). Nothing on the desktop feeds it a recorder yet;
// the meeting holder makes one and closes it with itself.
class MicrophoneLevelMonitor final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // One amplitude report of the recorder; a value that is not a number reads as silence.
    void report(double amplitudeDb);

    [[nodiscard]] static int levelOf(double amplitudeDb);

    // Reports after the close are not passed on.
    void close() { m_closed = true; }
    [[nodiscard]] bool isClosed() const { return m_closed; }

Q_SIGNALS:
    void levelChanged(int level);

private:
    bool m_closed = false;
};

} // namespace kelvara::room
