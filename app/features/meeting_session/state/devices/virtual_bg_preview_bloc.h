#pragma once

#include "base/state/state_holder.h"
#include "features/meeting_session/domain/prejoin/media_engine_source.h"
#include "models/room/room_prepare_values.h"
#include "platform/permissions/permission_service.h"

#include <memory>

namespace kelvara::room {

// The live camera picture of the background picker: a local camera track opened under the
// camera permission and closed on request or with the holder. One track at a time: opening
// again stops the one held.
class VirtualBgPreviewBloc final
    : public StateHolder<models::VirtualBgPreviewState, models::VirtualBgPreviewEvent> {
public:
    VirtualBgPreviewBloc(std::shared_ptr<platform::PermissionService> permissions,
                         MediaEngineSource engine, QObject *parent = nullptr);
    ~VirtualBgPreviewBloc() override;
    VirtualBgPreviewBloc(const VirtualBgPreviewBloc &) = delete;
    VirtualBgPreviewBloc &operator=(const VirtualBgPreviewBloc &) = delete;

    // Stops the held track.
    void close() override;

private:
    QCoro::Task<> onInitPreview(const models::virtual_bg_preview_event::InitPreview &,
                                Emitter emit);
    void onDisposePreview(const models::virtual_bg_preview_event::DisposePreview &);

    std::shared_ptr<platform::PermissionService> m_permissions;
    MediaEngineSource m_engine;
    // Counts the openings; a track that arrives for an older one is stopped at once.
    quint64 m_turn = 0;
};

} // namespace kelvara::room
