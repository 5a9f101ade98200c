#pragma once

#include "platform/background_service/background_service.h"

namespace kelvara::platform {

// The desktop's runner: a desktop program needs no service to stay alive while it is in the
// background, so no run ever begins and messages go nowhere.
class InertBackgroundServiceRunner final : public BackgroundServiceRunner {
public:
    void configure(Entry onStart) override;
    QCoro::Task<bool> start() override;
    void invoke(const QString &method, const QVariantMap &args = {}) override;
    [[nodiscard]] bool isRunning() const override { return false; }
};

} // namespace kelvara::platform
