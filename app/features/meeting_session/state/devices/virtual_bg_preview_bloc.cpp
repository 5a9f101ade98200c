/*
 * Opens a camera track for the preview in three awaited steps, permission, engine and track, and
 * holds it in the state. Each opening or disposal advances m_turn, and an opening that finds a
 * newer turn after an await gives up. The held track is released before the state that names it is
 * replaced or closed.
 */
#include "features/meeting_session/state/devices/virtual_bg_preview_bloc.h"

#include "features/meeting_session/state/prejoin/room_prepare_steps.h"

#include <QLoggingCategory>

namespace kelvara::room {
namespace {
Q_LOGGING_CATEGORY(lcBackgroundPreview, "kelvara.backgrounds")

using namespace models::virtual_bg_preview_event;
namespace media = platform::media;

// The picker's preview: the front camera at 720p and 30 frames a second, without the filter.
media::CameraCaptureOptions previewOptions()
{
    media::CameraCaptureOptions options;
    options.position = media::CameraPosition::Front;
    options.resolution = {1280, 720};
    options.encoding = {30, 1'700'000};
    options.processor = nullptr;
    return options;
}
} // namespace

VirtualBgPreviewBloc::VirtualBgPreviewBloc(std::shared_ptr<platform::PermissionService> permissions,
                                           MediaEngineSource engine, QObject *parent)
    : StateHolder(models::VirtualBgPreviewState{}, parent)
    , m_permissions(std::move(permissions))
    , m_engine(std::move(engine))
{
    on<InitPreview>(&VirtualBgPreviewBloc::onInitPreview);
    on<DisposePreview>(&VirtualBgPreviewBloc::onDisposePreview);
}

VirtualBgPreviewBloc::~VirtualBgPreviewBloc()
{
    // Called here because a virtual call from the base destructor would no longer reach this
    // override.
    close();
}

void VirtualBgPreviewBloc::close()
{
    // The track must be released while the state still holds it, before the base closes. The check
    // keeps a second close(), such as the destructor's, from releasing it again.
    if (!isClosed())
        releaseTrack(state().videoTrack);
    StateHolder::close();
}

QCoro::Task<> VirtualBgPreviewBloc::onInitPreview(const InitPreview &, Emitter emit)
{
    const quint64 turn = ++m_turn;
    // The held track is stopped before a new one opens, so the camera is never held twice.
    releaseTrack(state().videoTrack);
    publish(models::VirtualBgPreviewState{});
    auto asking = requestSystemPermission(m_permissions, platform::DeviceKind::Camera);
    const bool granted = co_await asking;
    // A refused permission ends with the empty state published above, not with a failure status.
    if (emit.isDone() || turn != m_turn || !granted)
        co_return;
    auto loading = m_engine();
    const auto engine = co_await loading;
    if (emit.isDone() || turn != m_turn)
        co_return;
    if (!engine) {
        qCWarning(lcBackgroundPreview).noquote()
            << "no media engine for the preview:" << toText(engine.error());
        co_return;
    }
    auto creating = (*engine)->createCameraTrack(previewOptions());
    const auto created = co_await creating;
    // If DisposePreview arrives while turn 1 is creating its track, m_turn becomes 2. The new
    // track was never put in the state, so releaseTrack() could not find it later and it has to be
    // stopped here.
    if (emit.isDone() || turn != m_turn) {
        if (created)
            (*created)->stop();
        co_return;
    }
    if (!created) {
        qCWarning(lcBackgroundPreview).noquote()
            << "the preview camera did not start:" << toText(created.error());
        co_return;
    }
    emit(models::VirtualBgPreviewState{RequestInitial{}, models::LocalTrackHandle(created->ptr)});
}

void VirtualBgPreviewBloc::onDisposePreview(const DisposePreview &)
{
    // Makes an opening still in progress give up at its next check.
    ++m_turn;
    releaseTrack(state().videoTrack);
    publish(models::VirtualBgPreviewState{});
}

} // namespace kelvara::room
