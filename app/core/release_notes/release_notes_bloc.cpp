#include "core/release_notes/release_notes_bloc.h"

#include "base/state/detach.h"

using namespace Qt::StringLiterals;

namespace kelvara::core {

std::shared_ptr<const ReleaseNotes> initialReleaseNotes()
{
    // One shared instance, so that every initial state equals the others.
    static const auto initial = std::make_shared<const ReleaseNotes>();
    return initial;
}

ReleaseNotesBloc::ReleaseNotesBloc(std::shared_ptr<ReleaseNotesRepository> repository,
                                   QObject *parent)
    : StateHolder(HomeState{}, parent)
    , m_repository(std::move(repository))
{
    on<LoadReleaseNotes>(&ReleaseNotesBloc::onLoad);
    on<NotifyAuthorizationRequiredEvent>(
        [this](const NotifyAuthorizationRequiredEvent &) { raise(NotifyAuthorizationRequired{}); });
}

QCoro::Task<> ReleaseNotesBloc::onLoad(LoadReleaseNotes event, Emitter emit)
{
    if (const auto lastSeen = m_repository->getLastSeenReleaseNotesVersion())
        emit(copyWith(emit.state(), &HomeState::lastShownReleaseNotesVersion, *lastSeen));

    const auto repository = m_repository;
    auto loading = repository->loadReleaseNotes(event.appLangCode);
    auto notes = co_await std::move(loading);
    if (emit.isDone() || !notes)
        co_return;
    emit(copyWith(emit.state(), &HomeState::releaseNotes,
                  std::make_shared<const ReleaseNotes>(*notes)));
    const auto newer = isNewerVersion(notes->appVersion, emit.state().lastShownReleaseNotesVersion);
    if (newer.value_or(false)) {
        emit.raise(NotifyAboutNewAppFeatures{});
        detach(repository->setLastSeenReleaseNotesVersion(notes->appVersion),
               u"ReleaseNotesBloc: keeping the last seen release notes version"_s);
    }
}

} // namespace kelvara::core
