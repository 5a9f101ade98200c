#pragma once

#include <QObject>

namespace kelvara::platform::media {

// How loud a microphone is while nothing sends it: its peak in dB of full scale (0 the
// loudest, about -100 silence), some ten times a second, on the thread that made it. The
// microphone is let go when this goes.
class MicrophoneLevels : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~MicrophoneLevels() override = default;

Q_SIGNALS:
    void amplitude(double decibels);
};

} // namespace kelvara::platform::media
