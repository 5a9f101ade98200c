/*
 * Issues, withdraws and exports a room's invitation links around one published state. The short
 * handlers change the expiry, the selection and the copied marks at once, while three droppable
 * coroutines wait for the server or for a file. Each coroutine takes its input from the state,
 * waits, asks emit.isDone() and then starts from a fresh emit.state(), so unrelated changes made
 * during the wait survive. Creating links and writing the file both need an expiry with date and
 * time.
 */
#include "features/meetings/state/unique_links_bloc.h"

#include "base/state/failure_or_task.h"

#include <QLoggingCategory>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace kelvara::meetings {
namespace {

namespace event = models::unique_links_event;
using models::UniqueLinkEntity;
using models::UniqueLinksBlocState;
using Emitter = StateHolder<UniqueLinksBlocState, models::UniqueLinksBlocEvent,
                            models::UniqueLinksBlocEffect>::Emitter;
Q_LOGGING_CATEGORY(lcLinks, "kelvara.invites")

} // namespace

// Joins the day of one value with the hour and minute of the other and drops the seconds: 5 May
// with 14:30:45 gives 5 May, 14:30:00.
std::optional<QDateTime> UniqueLinksBloc::expiryOf(const UniqueLinksBlocState &state)
{
    if (!state.linkExpiredDate || !state.linkExpiredTime)
        return std::nullopt;
    return QDateTime(state.linkExpiredDate->date(),
                     QTime(state.linkExpiredTime->hour(), state.linkExpiredTime->minute()));
}

QString UniqueLinksBloc::inviteLink(const QString &mainUrl, const QString &roomId,
                                    const QString &code)
{
    // Only the code is encoded, since a raw `&`, `#` or `+` in it would change the query: `a+b/c`
    // becomes `a%2Bb%2Fc`. The base and the room id go in as they are, so a base ending in a slash
    // would give two.
    return mainUrl + u"/room/"_s + roomId + u"?invite="_s +
           QString::fromLatin1(QUrl::toPercentEncoding(code));
}

UniqueLinksBloc::UniqueLinksBloc(protocol::CreateInvitesUseCase create,
                                 protocol::DeleteInvitesUseCase remove, InviteFiles files,
                                 QObject *parent)
    : StateHolder(UniqueLinksBlocState{}, parent)
    , m_create(create)
    , m_remove(remove)
    , m_files(std::move(files))
{
    on<event::SetLinkExpiredDate>([](const event::SetLinkExpiredDate &e, const Emitter &emit) {
        UniqueLinksBlocState next = emit.state();
        next.linkExpiredDate = e.date;
        // A new choice of expiry ends the outcome of the previous batch, so its success or failure
        // does not linger in the state.
        next.createInvitesStatus = RequestInitial{};
        emit(next);
    });
    on<event::SetLinkExpiredTime>([](const event::SetLinkExpiredTime &e, const Emitter &emit) {
        UniqueLinksBlocState next = emit.state();
        next.linkExpiredTime = e.time;
        next.createInvitesStatus = RequestInitial{};
        emit(next);
    });
    on<event::ToggleGenerateLinksForm>(
        [](const event::ToggleGenerateLinksForm &e, const Emitter &emit) {
            UniqueLinksBlocState next = emit.state();
            // Without a value the form flips; with one it is set to it, whatever it was.
            next.isGenerateLinksForm = e.value.value_or(!next.isGenerateLinksForm);
            emit(next);
        });
    on<event::SelectInvite>([](const event::SelectInvite &e, const Emitter &emit) {
        UniqueLinksBlocState next = emit.state();
        // selectAll wins over a single invite: true takes the links issued so far, false empties
        // the selection. Links issued later are not added to it.
        if (e.selectAll) {
            next.selectedInvites = *e.selectAll ? next.invites : QList<UniqueLinkEntity>{};
        } else if (e.invite) {
            if (next.selectedInvites.contains(*e.invite))
                next.selectedInvites.removeAll(*e.invite);
            else
                next.selectedInvites.append(*e.invite);
        }
        emit(next);
    });
    on<event::CopyInvite>([](const event::CopyInvite &e, const Emitter &emit) {
        if (emit.state().copiedInvites.contains(e.invite))
            return;
        UniqueLinksBlocState next = emit.state();
        next.copiedInvites.append(e.invite);
        emit(next);
    });
    // Droppable: a second Create while a batch is on its way would issue it twice.
    on<event::CreateInvites>(&UniqueLinksBloc::onCreate, HandlerPolicy::Droppable);
    on<event::DeleteInvites>(&UniqueLinksBloc::onDelete, HandlerPolicy::Droppable);
    on<event::CreateFile>(&UniqueLinksBloc::onCreateFile, HandlerPolicy::Droppable);
}

QCoro::Task<> UniqueLinksBloc::onCreateFile(const event::CreateFile &e, Emitter emit)
{
    const auto expiry = expiryOf(emit.state());
    // The file is named after the expiry, so without one, or without a writer, nothing is done.
    if (!expiry || !m_files.write)
        co_return;
    const QString base = m_files.mainUrl ? m_files.mainUrl() : QString();
    QStringList links;
    for (const auto &invite : emit.state().selectedInvites)
        links.append(inviteLink(base, e.roomId, invite.link));
    // A point between hours and minutes: a colon cannot stand in a Windows file name.
    const QString name = expiry->toLocalTime().toString(u"yyyy-MM-dd HH.mm"_s) + u".txt"_s;
    // Copied before the wait because it is called before isDone() is asked: a written file is
    // still offered when the bloc has finished, and m_files may not be used then.
    const auto share = m_files.share;
    auto writing = m_files.write(name, links.join(u"\n\n"_s).toUtf8()); // see failure_or_task.h
    const auto written = co_await std::move(writing);
    // A failed write is only logged, and the selection stays for another try.
    if (!written) {
        qCDebug(lcLinks).noquote() << "the links' file was not written:" << written.error();
        co_return;
    }
    qCDebug(lcLinks).noquote() << "the links went to" << *written;
    if (share)
        share(*written);
    if (emit.isDone())
        co_return;
    UniqueLinksBlocState next = emit.state();
    next.selectedInvites.clear();
    emit(next);
}

QCoro::Task<> UniqueLinksBloc::onCreate(const event::CreateInvites &e, Emitter emit)
{
    const auto expiry = expiryOf(emit.state());
    // A count of zero or less ends here, before the status turns to loading.
    if (!expiry || e.invitesCount <= 0)
        co_return;
    UniqueLinksBlocState loading = emit.state();
    loading.createInvitesStatus = RequestLoading{};
    emit(loading);
    auto creating = m_create.call({e.roomId, e.invitesCount, *expiry}); // see failure_or_task.h
    const auto codes = co_await std::move(creating);
    if (emit.isDone())
        co_return;
    UniqueLinksBlocState next = emit.state();
    if (!codes) {
        // The dialog is a one-time effect, while the status keeps the same error in the state. The
        // chosen expiry stays, so the batch can be asked for again.
        emit.raise(models::unique_links_effect::ShowErrorDialog{codes.error()});
        next.createInvitesStatus = RequestFailure{codes.error()};
        emit(next);
        co_return;
    }
    // Each link gets the expiry that was sent, even if another was picked during the wait.
    // Appending keeps the oldest batch first.
    for (const QString &code : *codes)
        next.invites.append({code, *expiry});
    next.createInvitesStatus = RequestSuccess{};
    // The expiry served this batch only; until both parts are picked again, onCreate returns at
    // once.
    next.linkExpiredDate.reset();
    next.linkExpiredTime.reset();
    emit(next);
}

QCoro::Task<> UniqueLinksBloc::onDelete(const event::DeleteInvites &e, Emitter emit)
{
    // This copy decides both what is sent and what leaves the list afterwards, so a link selected
    // during the wait is not dropped from the list without having been withdrawn.
    const QList<UniqueLinkEntity> selected = emit.state().selectedInvites;
    const bool deleteAll = e.deleteAll; // read before the wait
    UniqueLinksBlocState loading = emit.state();
    loading.deleteInvitesStatus = RequestLoading{};
    emit(loading);
    QStringList ids;
    for (const auto &invite : selected)
        ids.append(invite.link);
    auto deleting = m_remove.call({e.roomId, deleteAll, ids}); // see failure_or_task.h
    const auto removed = co_await std::move(deleting);
    if (emit.isDone())
        co_return;
    UniqueLinksBlocState next = emit.state();
    if (!removed) {
        emit.raise(models::unique_links_effect::ShowErrorDialog{removed.error()});
        next.deleteInvitesStatus = RequestFailure{removed.error()};
        emit(next);
        co_return;
    }
    // Only the withdrawal of all links ends in RequestSuccess; a partial one goes back to initial.
    if (deleteAll) {
        next.invites.clear();
        next.deleteInvitesStatus = RequestSuccess{};
    } else {
        next.invites.removeIf([&](const UniqueLinkEntity &i) { return selected.contains(i); });
        next.deleteInvitesStatus = RequestInitial{};
    }
    next.selectedInvites.clear();
    emit(next);
}

} // namespace kelvara::meetings
