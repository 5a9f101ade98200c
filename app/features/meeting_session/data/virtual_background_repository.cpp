/*
 * Runs the background operations as coroutines that wait for the backend, the local store or a
 * file and turn what came back into a result, with event-log records on the way. Those that wait
 * share one flag with the repository: they copy m_alive before the first wait, the destructor
 * clears it, and after a wait it decides whether m_api, m_local and record may still be touched.
 * Where a result is set to a failure at the start, an early return hands back that failure. The
 * cause of a backend error goes to the log, while the caller gets a broader failure.
 */
#include "features/meeting_session/data/virtual_background_repository.h"

#include "base/state/failure_or_task.h"
#include "features/meeting_session/data/background_files.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {
using protocol::LogEventType;
using protocol::LogType;

// Finds the choice to remember in the backend's list. If several entries are marked as selected,
// the first wins; an empty list, a list without a mark and a marked entry that cannot be converted
// all give BackgroundNone. getBackgrounds saves the outcome, so a list without a selection
// replaces an earlier local choice.
core::BackgroundOption selectionOf(const QList<models::BackgroundModel> &backgrounds)
{
    const auto selected = std::ranges::find_if(
        backgrounds, [](const models::BackgroundModel &b) { return b.selected; });
    if (selected == backgrounds.end())
        return core::BackgroundNone{};
    // Blur is an alternative of its own in BackgroundOption, so it is picked out before the
    // conversion, which yields a BackgroundEntity.
    if (selected->isBlur)
        return core::BackgroundBlur{};
    const FailureOr<core::BackgroundEntity> entity = models::toBackgroundOption(*selected);
    return entity ? core::BackgroundOption(*entity)
                  : core::BackgroundOption(core::BackgroundNone{});
}

// Builds the model that the download and the image table work with. The id becomes decimal text,
// 42 giving "42"; deleteBackground forms its key in the same way, and the two must agree or the
// stored image would not be found for removal. The values are matched to the model's fields by
// position.
models::BackgroundModel modelOf(const core::BackgroundEntity &entity)
{
    return {QString::number(entity.id),
            entity.previewUrl,
            entity.url,
            entity.isSystem,
            entity.selected,
            false,
            entity.createdAt};
}

// Relies on every alternative of the variant having an id of the same type; a new alternative
// without one would not compile here.
qint64 idOf(const core::BackgroundOption &option)
{
    return std::visit([](const auto &o) { return o.id; }, option);
}

QString textOf(const protocol::CallError &error)
{
    return protocol::describe(error);
}
} // namespace

void VirtualBackgroundRepository::record(LogEventType type, LogType level, const QString &text)
{
    m_log.logEvent(type, level, text);
}

QCoro::Task<FailureOr<models::BackgroundsPageEntity>>
VirtualBackgroundRepository::getBackgrounds(models::GetBackgroundsRequestModel)
{
    // The copy lives in the coroutine's frame and keeps the flag readable after the repository is
    // gone. Reading m_alive itself at that point would already go through the destroyed object.
    const auto alive = m_alive;
    FailureOr<models::BackgroundsPageEntity> result = failureOf(UnexpectedFailure{});
    auto fetching = m_api.fetchBackgroundsPage();
    const auto reply = co_await fetching;
    if (!*alive)
        co_return result;
    if (!reply) {
        record(LogEventType::getBackgrounds, LogType::error,
               u"Failed to get backgrounds: "_s + textOf(reply.error()));
        co_return result;
    }
    // The whole reply is converted before anything is saved, so a page that cannot be converted
    // leaves the local choice as it was.
    FailureOr<models::BackgroundsPageEntity> page = models::toBackgroundsPage(*reply);
    if (!page) {
        record(LogEventType::getBackgrounds, LogType::error,
               u"Failed to get backgrounds: "_s + failureText(page.error()));
        co_return result;
    }
    record(LogEventType::getBackgrounds, LogType::info,
           u"Backgrounds fetched: offset=0, limit=100"_s);
    auto saving = m_local.saveSelectedBackground(selectionOf(reply->backgrounds));
    co_await saving;
    // The save reports nothing back, so the page is returned even when the choice could not be
    // written. No look at the flag is needed after that wait, because from here on only locals are
    // used.
    result = std::move(*page);
    co_return result;
}

QCoro::Task<FailureOr<Unit>> VirtualBackgroundRepository::uploadBackground(models::PickedFile file)
{
    const auto alive = m_alive;
    FailureOr<Unit> result = failureOf(BackgroundUploadFailure{});
    auto reading = readBackgroundFile(file.path, kMaxBackgroundBytes);
    const FailureOr<QByteArray> bytes = co_await reading;
    if (!*alive)
        co_return result;
    if (!bytes) {
        record(LogEventType::uploadBackground, LogType::error,
               u"Failed to upload background: "_s + failureText(bytes.error()));
        // A file over the limit is the one read failure the caller can tell apart. Any other, such
        // as a file that cannot be read, arrives as BackgroundUploadFailure, with its cause only
        // in the log.
        if (bytes.error().is<BackgroundTooLargeFailure>())
            result = failureOf(bytes.error());
        co_return result;
    }
    // suffix() gives what follows the last dot: "Photo.PNG" becomes "png", "a.b.jpg" becomes
    // "jpg", and a name without a dot gives an empty extension.
    auto posting = m_api.postBackgroundImage(*bytes, QFileInfo(file.path).suffix().toLower());
    const FailureOr<Unit> posted = co_await posting;
    if (!*alive)
        co_return result;
    if (!posted) {
        record(LogEventType::uploadBackground, LogType::error,
               u"Failed to upload background: "_s + failureText(posted.error()));
        co_return result;
    }
    record(LogEventType::uploadBackground, LogType::info,
           u"Background uploaded: file="_s + file.path);
    result = Unit{};
    co_return result;
}

QCoro::Task<FailureOr<Unit>> VirtualBackgroundRepository::deleteBackground(qint64 id)
{
    const auto alive = m_alive;
    FailureOr<Unit> result = failureOf(UnexpectedFailure{});
    // The backend goes first, so when it refuses, the stored image is still in place.
    auto sending = m_api.sendDeleteBackground(id);
    const auto sent = co_await sending;
    if (!*alive)
        co_return result;
    if (!sent) {
        record(LogEventType::deleteBackground, LogType::error,
               u"Failed to delete background: "_s + textOf(sent.error()));
        co_return result;
    }
    auto removing = m_local.removeDownloadedBackground(QString::number(id));
    const FailureOr<Unit> removed = co_await removing;
    if (!*alive)
        co_return result;
    // The backend has already deleted the background by now, so an image left in the local table
    // does not turn the answer into a failure.
    if (!removed)
        qDebug().noquote() << "the image of a deleted background stays stored:"
                           << failureText(removed.error());
    record(LogEventType::deleteBackground, LogType::info,
           u"Background deleted: id = "_s + QString::number(id));
    result = Unit{};
    co_return result;
}

QCoro::Task<FailureOr<Unit>>
VirtualBackgroundRepository::updateSelectedBackground(core::BackgroundOption option)
{
    const auto alive = m_alive;
    const qint64 id = idOf(option);
    // This failure answers a negative id, before anything is saved or sent, and also a repository
    // that goes away during one of the waits. A backend error is set apart below as
    // UnexpectedFailure.
    FailureOr<Unit> result = failureOf(NotFoundFailure{});
    if (id < 0)
        co_return result;
    // Saved before the request and not rolled back if that fails. The local choice then differs
    // from the backend's until the next successful getBackgrounds replaces it with the selection
    // listed there.
    auto saving = m_local.saveSelectedBackground(option);
    co_await saving;
    if (!*alive)
        co_return result;
    auto sending = m_api.sendSelectedBackground(id);
    const auto sent = co_await sending;
    if (!*alive)
        co_return result;
    if (!sent) {
        record(LogEventType::updateSelectedBackground, LogType::error,
               u"Failed to update background: "_s + textOf(sent.error()));
        result = failureOf(UnexpectedFailure{});
        co_return result;
    }
    record(LogEventType::updateSelectedBackground, LogType::info,
           u"Background updated: id = "_s + QString::number(id));
    result = Unit{};
    co_return result;
}

QCoro::Task<FailureOr<QByteArray>>
VirtualBackgroundRepository::downloadBackground(core::BackgroundEntity entity)
{
    const auto alive = m_alive;
    const models::BackgroundModel model = modelOf(entity);
    auto reading = m_local.readDownloadedBackground(model.id);
    FailureOr<QByteArray> result = co_await reading;
    if (!*alive)
        co_return result;
    // Only a stored image ends the call here. A missing row and an error of the table are treated
    // alike and lead on to the download; the failure stays in result and is what the caller gets
    // if the repository goes away during a later wait.
    if (result)
        co_return result;
    // Captures this in order to log, so it may be called only after the flag has been checked
    // following the latest wait.
    const auto fail = [this](const QString &why) {
        record(LogEventType::downloadBackground, LogType::error,
               u"Failed to download background: "_s + why);
        return failureOf(UnexpectedFailure{});
    };
    auto downloading = m_api.downloadBackgroundBytes(model);
    const FailureOr<QByteArray> bytes = co_await downloading;
    if (!*alive)
        co_return result;
    if (!bytes) {
        result = fail(failureText(bytes.error()));
        co_return result;
    }
    // The check comes before storing because a stored copy is returned by later calls without
    // another look. Otherwise a web page that came in place of the image would be handed out as
    // the background each time.
    auto decoding = decodesAsImage(*bytes);
    const bool decoded = co_await decoding;
    if (!*alive)
        co_return result;
    if (!decoded) {
        result = fail(u"the reply is not a picture"_s);
        co_return result;
    }
    auto storing = m_local.storeDownloadedBackground(model, *bytes);
    const FailureOr<Unit> stored = co_await storing;
    if (!*alive)
        co_return result;
    // An image that arrived but could not be stored counts as a failed download, so a success from
    // this branch means that the table accepted the copy.
    if (!stored) {
        result = fail(failureText(stored.error()));
        co_return result;
    }
    record(LogEventType::downloadBackground, LogType::info,
           u"Downloaded background: id="_s + model.id + u", url="_s +
               model.url.value_or(QString()));
    result = *bytes;
    co_return result;
}

QCoro::Task<FailureOr<core::BackgroundOption>> VirtualBackgroundRepository::getSelectedBackground()
{
    // Answers from the local store alone, without asking the backend. Nothing is waited for here,
    // so the flag is not needed.
    const core::BackgroundOption option = m_local.readSelectedBackground();
    record(LogEventType::getSelectedBackground, LogType::info,
           u"Loaded selected background: id="_s + QString::number(idOf(option)));
    FailureOr<core::BackgroundOption> result = option;
    co_return result;
}

} // namespace kelvara::room
