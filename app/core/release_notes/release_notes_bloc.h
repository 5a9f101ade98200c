#pragma once

#include "base/state/state_holder.h"
#include "core/release_notes/release_notes_repository.h"

#include <memory>
#include <variant>

namespace kelvara::core {

// The notes compare by identity: loading the same notes again is still a new state.
[[nodiscard]] std::shared_ptr<const ReleaseNotes> initialReleaseNotes();

struct HomeState {
    std::shared_ptr<const ReleaseNotes> releaseNotes = initialReleaseNotes();
    QString lastShownReleaseNotesVersion = QStringLiteral("5.0.0");
};
KELVARA_FIELDS(HomeState, releaseNotes, lastShownReleaseNotesVersion);

struct LoadReleaseNotes {
    QString appLangCode;
};
KELVARA_CASE(LoadReleaseNotes, "HomeEvent", "loadReleaseNotes", appLangCode);

struct NotifyAuthorizationRequiredEvent {};
KELVARA_CASE(NotifyAuthorizationRequiredEvent, "HomeEvent", "notifyAuthorizationRequired");

using HomeEvent = std::variant<LoadReleaseNotes, NotifyAuthorizationRequiredEvent>;

struct NotifyAboutNewAppFeatures {};
KELVARA_CASE(NotifyAboutNewAppFeatures, "HomeEffect", "notifyAboutNewAppFeatures");

struct NotifyAuthorizationRequired {};
KELVARA_CASE(NotifyAuthorizationRequired, "HomeEffect", "notifyAuthorizationRequired");

using HomeEffect = std::variant<NotifyAboutNewAppFeatures, NotifyAuthorizationRequired>;

// Loads the shipped notes and raises the what's-new notice once per shipped version; also
// relays the request to show the sign-in-required dialog.
class ReleaseNotesBloc final : public StateHolder<HomeState, HomeEvent, HomeEffect> {
public:
    explicit ReleaseNotesBloc(std::shared_ptr<ReleaseNotesRepository> repository,
                              QObject *parent = nullptr);

private:
    QCoro::Task<> onLoad(LoadReleaseNotes event, Emitter emit);

    std::shared_ptr<ReleaseNotesRepository> m_repository;
};

} // namespace kelvara::core
