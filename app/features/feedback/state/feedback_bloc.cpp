/*
 * Keeps the state of one feedback form and changes it in answer to events: handlers edit a copy of
 * the current state and emit it whole. Picking and sending are coroutines, so after their wait
 * they check whether they may still emit and take the state afresh, since other events may have
 * changed it meanwhile. The size limit is applied twice, by onCheckSize() to mark single
 * attachments and by onSend() to stop an oversized send.
 */
#include "features/feedback/state/feedback_bloc.h"

#include "base/values/copy_with.h"
#include "features/feedback/data/feedback_repository.h"
#include "features/feedback/data/media_kinds.h"
#include "features/feedback/domain/feedback_report.h"
#include "models/records/uuid.h"
#include "protocol/http/authorized_http_client.h"

#include <QFileInfo>
#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace kelvara::feedback {
namespace {

Q_LOGGING_CATEGORY(lcFeedback, "kelvara.feedback")

using State = models::FeedbackBlocState;
namespace event = models::feedback_event;

// An attachment without a file counts as zero bytes.
qint64 totalBytes(const QList<models::FileAttachmentModel> &attachments)
{
    qint64 total = 0;
    for (const auto &attachment : attachments)
        total += attachment.file ? attachment.file->size : 0;
    return total;
}

} // namespace

FeedbackBloc::FeedbackBloc(std::shared_ptr<FeedbackRepository> repository, PickMedia pickMedia,
                           QObject *parent)
    : StateHolder(State{}, parent)
    , m_repository(std::move(repository))
    , m_pickMedia(std::move(pickMedia))
{
    on<event::ChangeRate>(&FeedbackBloc::onChangeRate);
    on<event::OnToggleTag>(&FeedbackBloc::onToggleTag);
    on<event::PickMedias>(
        [this](const event::PickMedias &, Emitter emit) { return onPickMedias(std::move(emit)); },
        HandlerPolicy::Droppable);
    on<event::RemoveAttachmentById>(&FeedbackBloc::onRemove);
    on<event::CheckFileSizeLimit>(
        [this](const event::CheckFileSizeLimit &, const Emitter &emit) { onCheckSize(emit); });
    on<event::SendFeedback>(&FeedbackBloc::onSend, HandlerPolicy::Droppable);
    on<event::CancelRequest>(
        [this](const event::CancelRequest &, const Emitter &emit) { onCancel(emit); });
}

void FeedbackBloc::onChangeRate(const event::ChangeRate &event, const Emitter &emit)
{
    State next = emit.state();
    // The praise tags and the problem tags are different lists.
    if ((event.rate == 5) != (next.stars == 5)) {
        // Going from 3 to 4 stars keeps the chosen tags; going from 4 to 5 or back clears both
        // lists.
        next.selectedTags.clear();
        next.selectedTagsTexts.clear();
    }
    next.stars = event.rate;
    emit(std::move(next));
}

void FeedbackBloc::onToggleTag(const event::OnToggleTag &event, const Emitter &emit)
{
    State next = emit.state();
    // selectedTags and selectedTagsTexts are parallel lists: an index found in the first is used
    // to remove from the second, so they must grow and shrink together.
    const qsizetype at = next.selectedTags.indexOf(event.tag);
    if (at >= 0) {
        next.selectedTags.removeAt(at);
        next.selectedTagsTexts.removeAt(at);
    } else {
        next.selectedTags.append(event.tag);
        next.selectedTagsTexts.append(event.tagText);
    }
    emit(std::move(next));
}

QCoro::Task<> FeedbackBloc::onPickMedias(Emitter emit)
{
    // Passing through loading also lets a watcher that compares statuses notice a second failure
    // in a row.
    emit(copyWith(emit.state(), &State::attachmentsStatus, RequestLoading{}));
    std::optional<QStringList> picked;
    if (m_pickMedia) {
        auto picking = m_pickMedia();
        picked = co_await std::move(picking);
    }
    if (emit.isDone())
        co_return;
    // A cancelled picker, or none given, returns to the initial status and keeps the attachments
    // already there.
    if (!picked) {
        emit(copyWith(emit.state(), &State::attachmentsStatus, RequestInitial{}));
        co_return;
    }
    State next = emit.state();
    QList<models::FileAttachmentModel> added;
    for (const QString &path : *picked) {
        // The picker's filter can be typed past; other kinds are not taken.
        if (mediaKindOf(path) == MediaKind::other) {
            qCInfo(lcFeedback).noquote()
                << "not a picture or a video:" << QFileInfo(path).fileName();
            continue;
        }
        added.append({models::newUuidV4(),
                      std::make_shared<const models::PickedFile>(
                          models::PickedFile{path, QFileInfo(path).size()}),
                      true});
    }
    // The limit applies to the batch as a whole: with 4 attached, picking 3 gives 7, over the
    // limit of 6, and none of the three is added; picking 2 fits.
    if (next.attachments.size() + added.size() > kMaxAttachments) {
        next.attachmentsStatus = RequestFailure{};
    } else {
        next.attachments += added;
        next.attachmentsStatus = RequestSuccess{};
    }
    emit(std::move(next));
}

void FeedbackBloc::onRemove(const event::RemoveAttachmentById &event, const Emitter &emit)
{
    State next = emit.state();
    next.attachments.removeIf([&event](const models::FileAttachmentModel &attachment) {
        return attachment.id == event.id;
    });
    emit(std::move(next));
}

void FeedbackBloc::onCheckSize(const Emitter &emit)
{
    State next = emit.state();
    // The running sum marks files in list order: 4, 5 and 3 MiB sum to 4, 9 and 12, so the third
    // is over the 10 MiB limit, and so is whatever follows it. The whole list is computed anew, so
    // removing a file can make later ones valid again.
    qint64 sum = 0;
    bool within = true;
    for (auto &attachment : next.attachments) {
        sum += attachment.file ? attachment.file->size : 0;
        within = within && sum <= kMaxAttachmentBytes;
        attachment.isValid = within;
    }
    emit(std::move(next));
}

QCoro::Task<> FeedbackBloc::onSend(event::SendFeedback event, Emitter emit)
{
    const QList<models::FileAttachmentModel> attachments = emit.state().attachments;
    // Exactly 10 MiB passes. A larger total raises the effect before the loading status is set, so
    // the form stays as it was.
    if (totalBytes(attachments) > kMaxAttachmentBytes) {
        emit.raise(models::feedback_effect::ShowAttachmentsMaxWeightError{});
        co_return;
    }
    emit(copyWith(emit.state(), &State::status, RequestLoading{}));
    FailureOr<Unit> sent = Unit{};
    if (attachments.isEmpty()) {
        auto sending = m_repository->sendFeedback(std::move(event.feedback));
        sent = co_await std::move(sending);
    } else {
        QStringList files;
        for (const auto &attachment : attachments)
            files << attachment.file->path;
        auto cancel = std::make_shared<protocol::HttpCancel>();
        // onCancel() reaches the handle through m_cancel, while the test after the wait uses the
        // local copy, which belongs to this send whatever m_cancel holds by then.
        m_cancel = cancel;
        auto sending =
            m_repository->sendFeedbackWithFiles(files, cancel, std::move(event.feedback));
        sent = co_await std::move(sending);
        // A cancelled send ends where the cancel left it.
        if (cancel->isCancelled())
            co_return;
    }
    if (emit.isDone())
        co_return;
    emit(copyWith(emit.state(), &State::status, statusOf(sent)));
}

void FeedbackBloc::onCancel(const Emitter &emit)
{
    if (m_cancel)
        m_cancel->cancel();
    // Set here because onSend() emits nothing once its handle is cancelled.
    emit(copyWith(emit.state(), &State::status, RequestInitial{}));
}

} // namespace kelvara::feedback
