/*
 * Stands in for a background filter by recording what it is asked to do instead of touching
 * pixels. Whether it is supported is fixed at construction and only reported, so commands are
 * recorded either way, and the list grows for as long as the filter lives.
 */
#pragma once

#include "platform/media/background_filter.h"

#include <QMutex>
#include <QStringList>

namespace kelvara::platform::media {

// Keeps the commands it was given; frames pass unchanged.
class InProcessBackgroundFilter final : public BackgroundFilter {
    Q_OBJECT
public:
    explicit InProcessBackgroundFilter(bool supported = false);

    [[nodiscard]] bool isSupported() const override { return m_supported; }
    QCoro::Task<MediaResult> setBlurLevel(int radius) override;
    QCoro::Task<MediaResult> setBackgroundImage(QByteArray imageBytes) override;
    QCoro::Task<MediaResult> resetEffects() override;
    [[nodiscard]] QImage process(const QImage &frame) const override { return frame; }

    // "blur:15", "image:<bytes>", "reset", oldest first.
    [[nodiscard]] QStringList commands() const { return m_commands; }

private:
    bool m_supported;
    QStringList m_commands;
};

} // namespace kelvara::platform::media
