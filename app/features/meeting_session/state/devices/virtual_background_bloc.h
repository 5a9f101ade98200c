#pragma once

#include "base/state/state_holder.h"
#include "features/meeting_session/domain/prejoin/background_use_cases.h"
#include "features/meeting_session/domain/prejoin/media_engine_source.h"
#include "models/room/room_prepare_values.h"
#include "platform/media/background_filter.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace kelvara::room {

// Asks the user for one picture file ("png", "jpg", "jpeg"); none when cancelled.
using BackgroundFilePicker = std::function<QCoro::Task<std::optional<models::PickedFile>>()>;

struct BackgroundUseCases {
    GetBackgroundsUseCase getBackgrounds;
    UpdateBackgroundUseCase updateBackground;
    DeleteBackgroundUseCase deleteBackground;
    UploadBackgroundUseCase uploadBackground;
    DownloadBackgroundUseCase downloadBackground;
    GetSelectedBackgroundUseCase getSelectedBackground;
};

// The virtual-background choice and the picker's list, for the whole run. The choice reaches
// the camera through the media engine's background filter, only where the machine can filter
// frames; elsewhere the holder still lists, uploads and restores the choice, and sends nothing.
// When choices follow each other quickly, the latest is the one applied.
class VirtualBackgroundBloc final
    : public StateHolder<models::VirtualBackgroundState, models::VirtualBackgroundEvent,
                         models::VirtualBackgroundEffect> {
public:
    static constexpr int kMaxOwnBackgrounds = 10;
    static constexpr int kBlurRadius = 15;

    VirtualBackgroundBloc(BackgroundUseCases useCases, MediaEngineSource engine,
                          BackgroundFilePicker pickFile,
                          std::chrono::milliseconds relistAfterUpload = std::chrono::seconds(2),
                          QObject *parent = nullptr);

    // Whether the filter is known to work here (after the first applied choice); screens offer
    // blur and the background choice over the camera only then.
    [[nodiscard]] bool canApplyEffects() const { return m_filter != nullptr; }

private:
    using State = models::VirtualBackgroundState;

    QCoro::Task<> onInit(const models::virtual_background_event::Init &, Emitter emit);
    QCoro::Task<> onGetBackgrounds(const models::virtual_background_event::GetBackgrounds &,
                                   Emitter emit);
    void onSelectOption(const models::virtual_background_event::SelectOption &event);
    QCoro::Task<> onOptionChanged(const models::virtual_background_event::OnOptionChanged &event,
                                  Emitter emit);
    QCoro::Task<>
    onDeleteBackground(const models::virtual_background_event::DeleteBackground &event,
                       Emitter emit);
    QCoro::Task<> onPickImage(const models::virtual_background_event::PickImage &, Emitter emit);
    QCoro::Task<> onRetryUpload(const models::virtual_background_event::RetryUpload &,
                                Emitter emit);
    QCoro::Task<> onToggleBlur(const models::virtual_background_event::ToggleBlur &, Emitter emit);
    void onCloseUploadFailure(const models::virtual_background_event::CloseUploadFailure &);

    QCoro::Task<> loadList(Emitter emit, std::optional<qint64> finishedUpload);
    QCoro::Task<> upload(Emitter emit, std::shared_ptr<models::PickedFile> file);
    QCoro::Task<> apply(Emitter emit, core::BackgroundOption option);
    // The supported filter, from the engine the holder was given; null where there is none.
    QCoro::Task<std::shared_ptr<platform::media::BackgroundFilter>> filter(const Emitter &emit);
    // The current state with the upload status back to initial, as every emit has it.
    [[nodiscard]] State next() const;

    BackgroundUseCases m_useCases;
    MediaEngineSource m_engine;
    BackgroundFilePicker m_pickFile;
    std::chrono::milliseconds m_relistAfterUpload;
    std::shared_ptr<platform::media::BackgroundFilter> m_filter;
    bool m_filterLooked = false;
    // Counts the choices applied; an image that arrives for an older one is dropped.
    quint64 m_applyTurn = 0;
    quint64 m_downloadTurn = 0; // the turn of the latest image download
};

} // namespace kelvara::room
