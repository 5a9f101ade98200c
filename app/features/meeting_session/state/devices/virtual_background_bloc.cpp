/*
 * Keeps the chosen camera background and the picture list in one state and carries the choice to
 * the media engine's filter. After an await, handlers build their next state from the holder's
 * current one, because others may have emitted meanwhile. The filter is looked up once, on the
 * first applied choice or blur toggle, and shared through m_filter. apply() and onToggleBlur()
 * both advance m_applyTurn, so an image still downloading for an earlier choice is dropped. A
 * finished upload ends in loadList(), which refreshes the list.
 */
#include "features/meeting_session/state/devices/virtual_background_bloc.h"

#include "features/meeting_session/data/background_files.h"

#include <QCoroTimer>
#include <QLoggingCategory>

namespace kelvara::room {
namespace {
Q_LOGGING_CATEGORY(lcBackgrounds, "kelvara.backgrounds")

using namespace models::virtual_background_event;
namespace media = platform::media;

// Derived from the path alone with a fixed seed, so a retry of the same file gets the same id and
// removes the entry it inserted.
qint64 uploadIdOf(const models::PickedFile &file)
{
    return qint64(qHash(file.path, 0));
}

bool isImage(const core::BackgroundOption &option)
{
    return std::holds_alternative<core::BackgroundEntity>(option);
}

qint64 idOf(const core::BackgroundOption &option)
{
    // This compiles only while each alternative has an id member, none and blur included, so
    // having an id does not make an option an image.
    return std::visit([](const auto &o) { return o.id; }, option);
}

void noteFilterError(const char *what, const media::MediaResult &result)
{
    if (!result)
        qCDebug(lcBackgrounds).noquote() << what << toText(result.error());
}
} // namespace

VirtualBackgroundBloc::VirtualBackgroundBloc(BackgroundUseCases useCases, MediaEngineSource engine,
                                             BackgroundFilePicker pickFile,
                                             std::chrono::milliseconds relistAfterUpload,
                                             QObject *parent)
    : StateHolder(State{}, parent)
    , m_useCases(useCases)
    , m_engine(std::move(engine))
    , m_pickFile(std::move(pickFile))
    , m_relistAfterUpload(relistAfterUpload)
{
    on<Init>(&VirtualBackgroundBloc::onInit);
    on<GetBackgrounds>(&VirtualBackgroundBloc::onGetBackgrounds);
    on<SelectOption>(&VirtualBackgroundBloc::onSelectOption);
    on<OnOptionChanged>(&VirtualBackgroundBloc::onOptionChanged);
    on<DeleteBackground>(&VirtualBackgroundBloc::onDeleteBackground);
    on<PickImage>(&VirtualBackgroundBloc::onPickImage);
    on<RetryUpload>(&VirtualBackgroundBloc::onRetryUpload);
    on<ToggleBlur>(&VirtualBackgroundBloc::onToggleBlur);
    on<CloseUploadFailure>(&VirtualBackgroundBloc::onCloseUploadFailure);
}

// Call this after a co_await, not before: a state kept across one would overwrite what other
// handlers emitted in between.
VirtualBackgroundBloc::State VirtualBackgroundBloc::next() const
{
    State state = this->state();
    state.uploadStatus = RequestInitial{};
    return state;
}

QCoro::Task<> VirtualBackgroundBloc::onInit(const Init &, Emitter emit)
{
    auto listing = loadList(emit, std::nullopt);
    co_await listing;
    if (emit.isDone())
        co_return;
    auto reading = m_useCases.getSelectedBackground();
    const FailureOr<core::BackgroundOption> stored = co_await reading;
    if (emit.isDone() || !stored)
        co_return;
    // Only a done emitter ends the work before this point, so the stored choice is restored even
    // when the listing failed. It is put in the state without a call to apply().
    State state = next();
    state.selectedBgOption = *stored;
    emit(std::move(state));
}

QCoro::Task<> VirtualBackgroundBloc::onGetBackgrounds(const GetBackgrounds &, Emitter emit)
{
    return loadList(std::move(emit), std::nullopt);
}

// Serves a plain refresh and, with an id, the last step of an upload. The id then leaves
// uploadingFileIds whether or not the listing worked, and on success the first option is selected:
// with id 7 and a page of [A, B], 7 is removed and A is chosen. An empty page leaves the selection
// alone.
QCoro::Task<> VirtualBackgroundBloc::loadList(Emitter emit, std::optional<qint64> finishedUpload)
{
    State loading = next();
    loading.status = RequestLoading{};
    emit(std::move(loading));
    auto listing = m_useCases.getBackgrounds();
    const FailureOr<models::BackgroundsPageEntity> page = co_await listing;
    if (emit.isDone())
        co_return;
    State state = next();
    if (finishedUpload)
        state.uploadingFileIds.remove(*finishedUpload);
    if (!page) {
        // The list shown stays as it was.
        state.status = RequestFailure{page.error()};
        emit(std::move(state));
        co_return;
    }
    state.backgrounds = page->backgrounds;
    state.status = RequestSuccess{};
    if (finishedUpload && !page->backgrounds.isEmpty())
        state.selectedBgOption = page->backgrounds.first();
    emit(std::move(state));
}

// Changes the shown selection only; onOptionChanged() is what reaches the filter and the backend.
void VirtualBackgroundBloc::onSelectOption(const SelectOption &event)
{
    State state = next();
    state.selectedBgOption = event.option;
    publish(std::move(state));
}

QCoro::Task<> VirtualBackgroundBloc::onOptionChanged(const OnOptionChanged &event, Emitter emit)
{
    // Applying comes first, so the backend hears of an image only after its download has ended.
    // apply() returns no result, so the choice is recorded even where there is no filter.
    auto applying = apply(emit, event.option);
    co_await applying;
    if (emit.isDone() || event.isGuest)
        co_return;
    // The backend keeps the choice for the next start; a refusal changes nothing here.
    auto recording = m_useCases.updateBackground(event.option);
    co_await recording;
}

QCoro::Task<std::shared_ptr<media::BackgroundFilter>>
VirtualBackgroundBloc::filter(const Emitter &emit)
{
    // Copies: QCoro moves from what co_return names.
    std::shared_ptr<media::BackgroundFilter> found = m_filter;
    // A lookup that found nothing counts as done too, so the result may be null and later calls do
    // not ask the engine again.
    if (m_filterLooked)
        co_return found;
    auto loading = m_engine();
    const auto engine = co_await loading;
    if (emit.isDone())
        co_return std::shared_ptr<media::BackgroundFilter>();
    // Two calls can wait for the engine at once; the first to return settles m_filter and the
    // other only reads it. An unsupported filter is treated as none, which keeps canApplyEffects()
    // false.
    if (!m_filterLooked) {
        m_filterLooked = true;
        auto shared = engine ? (*engine)->backgroundFilter() : nullptr;
        if (shared && shared->isSupported())
            m_filter = std::move(shared);
        else if (!engine)
            qCDebug(lcBackgrounds).noquote()
                << "no media engine for the background filter:" << toText(engine.error());
    }
    found = m_filter;
    co_return found;
}

QCoro::Task<> VirtualBackgroundBloc::apply(Emitter emit, core::BackgroundOption option)
{
    // Taken before the first await, so turns follow the order in which choices arrive, not the
    // order in which their lookups or downloads finish.
    const quint64 turn = ++m_applyTurn;
    auto looking = filter(emit);
    const std::shared_ptr<media::BackgroundFilter> processor = co_await looking;
    if (emit.isDone() || !processor || turn != m_applyTurn)
        co_return;
    if (std::holds_alternative<core::BackgroundNone>(option)) {
        auto resetting = processor->resetEffects();
        const media::MediaResult reset = co_await resetting;
        noteFilterError("Failed to reset background effects:", reset);
    } else if (std::holds_alternative<core::BackgroundBlur>(option)) {
        auto blurring = processor->setBlurLevel(kBlurRadius);
        const media::MediaResult blurred = co_await blurring;
        noteFilterError("Failed to set background blur level:", blurred);
    } else if (const auto *image = std::get_if<core::BackgroundEntity>(&option)) {
        State loading = next();
        loading.downloadStatus = RequestLoading{};
        emit(std::move(loading));
        m_downloadTurn = turn;
        auto downloading = m_useCases.downloadBackground(*image);
        const FailureOr<QByteArray> bytes = co_await downloading;
        if (emit.isDone())
            co_return;
        // A newer choice was applied meanwhile: this image must not replace it. Unless a newer
        // image is on its way, nothing loads any more.
        if (turn != m_applyTurn) {
            // Say image A has turn 1. If blur follows as turn 2, m_downloadTurn is still 1 and A
            // resets the status. If image B follows and starts its download, m_downloadTurn is 2
            // and A leaves B's loading status alone.
            if (turn == m_downloadTurn) {
                State ended = next();
                ended.downloadStatus = RequestInitial{};
                emit(std::move(ended));
            }
            co_return;
        }
        State done = next();
        // Without bytes the filter is not called, so the effect set before stays in place.
        if (!bytes) {
            done.downloadStatus = RequestFailure{bytes.error()};
            emit(std::move(done));
            co_return;
        }
        auto sending = processor->setBackgroundImage(*bytes);
        const media::MediaResult sent = co_await sending;
        noteFilterError("Failed to send image to platform:", sent);
        if (emit.isDone())
            co_return;
        // Built again because the state may have changed while the filter took the image. The
        // status speaks of the download alone; a filter error has only been logged.
        done = next();
        done.downloadStatus = RequestSuccess{};
        emit(std::move(done));
    }
}

QCoro::Task<> VirtualBackgroundBloc::onDeleteBackground(const DeleteBackground &event, Emitter emit)
{
    const qint64 id = idOf(event.bg);
    auto deleting = m_useCases.deleteBackground(id);
    const FailureOr<Unit> deleted = co_await deleting;
    if (emit.isDone() || !deleted)
        co_return;
    State state = next();
    state.backgrounds.removeIf([id](const core::BackgroundOption &b) { return idOf(b) == id; });
    // None and blur carry ids as well, so without the isImage() test an equal number could clear a
    // choice that is not the deleted picture.
    if (isImage(state.selectedBgOption) && idOf(state.selectedBgOption) == id)
        state.selectedBgOption = core::BackgroundNone{};
    emit(std::move(state));
}

QCoro::Task<> VirtualBackgroundBloc::onPickImage(const PickImage &, Emitter emit)
{
    const auto own = std::ranges::count_if(state().backgrounds, [](const auto &b) {
        const auto *entity = std::get_if<core::BackgroundEntity>(&b);
        return entity && !entity->isSystem;
    });
    // Checked before the picker opens: with 9 own pictures another may be picked, with 10 the
    // notification is raised instead. System images do not count.
    if (own >= kMaxOwnBackgrounds) {
        emit.raise(models::virtual_background_effect::ShowTooManyBackgroundsNotification{});
        co_return;
    }
    auto picking = m_pickFile();
    const std::optional<models::PickedFile> picked = co_await picking;
    if (emit.isDone() || !picked || picked->path.isEmpty())
        co_return;
    // A file of exactly kMaxBackgroundBytes still passes; a larger one is refused before upload()
    // is reached.
    if (picked->size > kMaxBackgroundBytes) {
        State state = next();
        state.uploadFailure = Failure(BackgroundTooLargeFailure{});
        emit(std::move(state));
        co_return;
    }
    auto uploading = upload(emit, std::make_shared<models::PickedFile>(*picked));
    co_await uploading;
}

QCoro::Task<> VirtualBackgroundBloc::onRetryUpload(const RetryUpload &, Emitter emit)
{
    if (!state().lastPickedFile)
        co_return;
    auto uploading = upload(emit, state().lastPickedFile);
    co_await uploading;
}

// Shared by picking and retrying. The file goes into the state as lastPickedFile, where
// onRetryUpload() finds it, and a former failure is cleared as the new attempt starts.
QCoro::Task<> VirtualBackgroundBloc::upload(Emitter emit, std::shared_ptr<models::PickedFile> file)
{
    const qint64 id = uploadIdOf(*file);
    State started = next();
    started.uploadingFileIds.insert(id);
    started.lastPickedFile = file;
    started.uploadFailure.reset();
    emit(std::move(started));
    auto uploading = m_useCases.uploadBackground(*file);
    const FailureOr<Unit> uploaded = co_await uploading;
    if (emit.isDone())
        co_return;
    if (!uploaded) {
        State failed = next();
        failed.uploadingFileIds.remove(id);
        failed.uploadFailure = uploaded.error();
        emit(std::move(failed));
        co_return;
    }
    // The backend lists a new picture a moment after taking it.
    auto waiting = QCoro::sleepFor(m_relistAfterUpload);
    co_await waiting;
    if (emit.isDone())
        co_return;
    // The id has stayed in uploadingFileIds through the wait, so the picture still counts as
    // uploading; loadList() removes it in the same emit that brings the new list.
    auto listing = loadList(emit, id);
    co_await listing;
}

QCoro::Task<> VirtualBackgroundBloc::onToggleBlur(const ToggleBlur &, Emitter emit)
{
    auto looking = filter(emit);
    const std::shared_ptr<media::BackgroundFilter> processor = co_await looking;
    // Without a filter there is no blur to offer.
    if (emit.isDone() || !processor)
        co_return;
    // Read after the lookup, so a choice made during that wait is taken into account.
    const bool wasBlurred = std::holds_alternative<core::BackgroundBlur>(state().selectedBgOption);
    State state = next();
    state.selectedBgOption =
        wasBlurred ? core::BackgroundOption(core::BackgroundNone{}) : core::BackgroundBlur{};
    emit(std::move(state));
    // Makes a running apply() stale, so an image that arrives later does not cover the effect set
    // below.
    ++m_applyTurn;
    if (wasBlurred) {
        auto resetting = processor->resetEffects();
        const media::MediaResult reset = co_await resetting;
        noteFilterError("Failed to reset background effects:", reset);
    } else {
        auto blurring = processor->setBlurLevel(kBlurRadius);
        const media::MediaResult blurred = co_await blurring;
        noteFilterError("Failed to set background blur level:", blurred);
    }
}

void VirtualBackgroundBloc::onCloseUploadFailure(const CloseUploadFailure &)
{
    // Only the failure is cleared; lastPickedFile stays, so a retry is still possible after
    // closing the message.
    State state = next();
    state.uploadFailure.reset();
    publish(std::move(state));
}

} // namespace kelvara::room
