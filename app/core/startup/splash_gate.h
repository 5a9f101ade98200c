#pragma once

#include "base/state/failure_or_task.h"
#include "core/config/app_start_bloc.h"
#include "core/routing/router.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

namespace kelvara::core {

// Builds the backend clients from the loaded configuration and gives them the stored
// session's call credentials. The protocol side registers it in the locator.
struct BackendClientsSetUp {
    std::function<QCoro::Task<FailureOr<Unit>>(ServerConfig)> run;
};

// Holds the router on the splash until the configuration is loaded and the backend clients
// are set up from it, then lets it go and calls `moveOn`. A failure of either keeps the splash
// and is told to `onBlocked`; retry() tries the part that failed again.
class SplashGate final : public QObject {
public:
    using MoveOn = std::function<void(Router &)>;
    using OnBlocked = std::function<void(const Failure &)>;

    SplashGate(AppStartBloc &bloc, Router &router, BackendClientsSetUp setUp, MoveOn moveOn,
               OnBlocked onBlocked, QObject *parent = nullptr);

    void retry();
    [[nodiscard]] bool isOpen() const { return m_stage == Stage::Open; }

private:
    enum class Stage { Loading, SettingUp, SetUpFailed, Open };

    void onStartState(const ConfigCubitState &state);
    QCoro::Task<> setUpClients(ServerConfig config);

    QPointer<AppStartBloc> m_bloc;
    QPointer<Router> m_router;
    BackendClientsSetUp m_setUp;
    MoveOn m_moveOn;
    OnBlocked m_onBlocked;
    Stage m_stage = Stage::Loading;
    std::optional<ServerConfig> m_config;
};

} // namespace kelvara::core
