#pragma once

#include "platform/wake_lock/wake_lock.h"

#include <QObject>
#include <QString>

#include <qcorotask.h>

#include <optional>

namespace kelvara::platform {

// Keeps the screen awake through the session's screen saver (org.freedesktop.ScreenSaver
// Inhibit and UnInhibit). The calls go out without waiting for their answers. A session
// without the service keeps blanking: that is logged once, and the lock still answers
// isHeld as asked.
class ScreenSaverWakeLock final : public QObject, public WakeLock {
    Q_OBJECT
public:
    static constexpr auto kService = "org.freedesktop.ScreenSaver";

    explicit ScreenSaverWakeLock(QString service = QString::fromLatin1(kService),
                                 QObject *parent = nullptr);
    // A held lock is let go; the screen saver also drops it when the program ends.
    ~ScreenSaverWakeLock() override;

    void acquire() override;
    void release() override;
    [[nodiscard]] bool isHeld() const override { return m_wanted; }

private:
    QCoro::Task<> inhibit();
    void reportOnce(const QString &why);

    QString m_service;
    bool m_wanted = false;
    bool m_inhibiting = false; // an Inhibit call awaits its cookie
    std::optional<uint> m_cookie;
    bool m_reported = false;
};

} // namespace kelvara::platform
