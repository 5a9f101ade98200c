#include "features/meetings/state/unique_links_bloc.h"

#include "base/state/failure_or_task.h"

namespace kelvara::meetings {
namespace {

namespace event = models::unique_links_event;
using models::UniqueLinkEntity;
using models::UniqueLinksBlocState;
using Emitter = StateHolder<UniqueLinksBlocState, models::UniqueLinksBlocEvent,
                            models::UniqueLinksBlocEffect>::Emitter;

} // namespace

std::optional<QDateTime> UniqueLinksBloc::expiryOf(const UniqueLinksBlocState &state)
{
    if (!state.linkExpiredDate || !state.linkExpiredTime)
        return std::nullopt;
    return QDateTime(state.linkExpiredDate->date(),
                     QTime(state.linkExpiredTime->hour(), state.linkExpiredTime->minute()));
}

UniqueLinksBloc::UniqueLinksBloc(protocol::CreateInvitesUseCase create,
                                 protocol::DeleteInvitesUseCase remove, QObject *parent)
    : StateHolder(UniqueLinksBlocState{}, parent)
    , m_create(create)
    , m_remove(remove)
{
    on<event::SetLinkExpiredDate>([](const event::SetLinkExpiredDate &e, Emitter emit) {
        UniqueLinksBlocState next = emit.state();
        next.linkExpiredDate = e.date;
        next.createInvitesStatus = RequestInitial{};
        emit(next);
    });
    on<event::SetLinkExpiredTime>([](const event::SetLinkExpiredTime &e, Emitter emit) {
        UniqueLinksBlocState next = emit.state();
        next.linkExpiredTime = e.time;
        next.createInvitesStatus = RequestInitial{};
        emit(next);
    });
    on<event::ToggleGenerateLinksForm>([](const event::ToggleGenerateLinksForm &e, Emitter emit) {
        UniqueLinksBlocState next = emit.state();
        next.isGenerateLinksForm = e.value;
        emit(next);
    });
    on<event::SelectInvite>([](const event::SelectInvite &e, Emitter emit) {
        UniqueLinksBlocState next = emit.state();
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
    on<event::CopyInvite>([](const event::CopyInvite &e, Emitter emit) {
        if (emit.state().copiedInvites.contains(e.invite))
            return;
        UniqueLinksBlocState next = emit.state();
        next.copiedInvites.append(e.invite);
        emit(next);
    });
    // Droppable: a second Create while a batch is on its way would issue it twice.
    on<event::CreateInvites>(&UniqueLinksBloc::onCreate, HandlerPolicy::Droppable);
    on<event::DeleteInvites>(&UniqueLinksBloc::onDelete, HandlerPolicy::Droppable);
}

QCoro::Task<> UniqueLinksBloc::onCreate(const event::CreateInvites &e, Emitter emit)
{
    const auto expiry = expiryOf(emit.state());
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
        emit.raise(models::unique_links_effect::ShowErrorDialog{codes.error()});
        next.createInvitesStatus = RequestFailure{codes.error()};
        emit(next);
        co_return;
    }
    for (const QString &code : *codes)
        next.invites.append({code, *expiry});
    next.createInvitesStatus = RequestSuccess{};
    next.linkExpiredDate.reset();
    next.linkExpiredTime.reset();
    emit(next);
}

QCoro::Task<> UniqueLinksBloc::onDelete(const event::DeleteInvites &e, Emitter emit)
{
    const QList<UniqueLinkEntity> selected = emit.state().selectedInvites;
    UniqueLinksBlocState loading = emit.state();
    loading.deleteInvitesStatus = RequestLoading{};
    emit(loading);
    QStringList ids;
    for (const auto &invite : selected)
        ids.append(invite.link);
    auto deleting = m_remove.call({e.roomId, e.deleteAll, ids}); // see failure_or_task.h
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
    if (e.deleteAll) {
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
