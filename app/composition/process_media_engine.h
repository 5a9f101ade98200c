#pragma once

#include "platform/media/media_engine.h"
#include "platform/media/media_engine_settings.h"

#include <QObject>

#include <qcorotask.h>

#include <memory>
#include <optional>

namespace kelvara::composition {

// The one media engine of the process, loaded at its first request: callers that come while it
// loads wait for that load, and a failed load is tried again at the next request.
class ProcessMediaEngine final : public QObject {
    Q_OBJECT
public:
    using Result =
        platform::media::MediaResultOf<platform::media::Shared<platform::media::MediaEngine>>;

    explicit ProcessMediaEngine(platform::media::MediaEngineSettings settings);
    QCoro::Task<Result> engine();
    // Null until a load has succeeded.
    [[nodiscard]] std::shared_ptr<platform::media::MediaEngine> loaded() const { return m_engine; }

Q_SIGNALS:
    void settled();

private:
    platform::media::MediaEngineSettings m_settings;
    std::shared_ptr<platform::media::MediaEngine> m_engine;
    std::optional<platform::media::MediaError> m_lastError;
    bool m_loading = false;
};

} // namespace kelvara::composition
