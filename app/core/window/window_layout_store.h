#pragma once

#include "core/storage/json_box.h"
#include "core/window/window_geometry.h"

#include <memory>
#include <optional>

namespace kelvara::core {

// The saved window layout: a JSON text under "windowLayout" in the box "windowLayoutBox".
class WindowLayoutStore final {
public:
    static QCoro::Task<FailureOr<std::shared_ptr<WindowLayoutStore>>>
    open(std::shared_ptr<SerialWorker> worker, QString folder);

    explicit WindowLayoutStore(std::shared_ptr<JsonBox> box);

    // Nothing when no layout was saved or it cannot be read (logged).
    [[nodiscard]] std::optional<WindowGeometry> load() const;
    // Errors are logged; the caller goes on either way.
    QCoro::Task<> save(WindowGeometry geometry);

private:
    std::shared_ptr<JsonBox> m_box;
};

} // namespace kelvara::core
