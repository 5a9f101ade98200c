#include "core/startup/splash_gate.h"

#include "base/state/detach.h"

#include <QLoggingCategory>

#include <exception>

using namespace Qt::StringLiterals;

namespace kelvara::core {
namespace {
Q_LOGGING_CATEGORY(lcSplashGate, "kelvara.startup")
} // namespace

SplashGate::SplashGate(AppStartBloc &bloc, Router &router, BackendClientsSetUp setUp, MoveOn moveOn,
                       OnBlocked onBlocked, QObject *parent)
    : QObject(parent)
    , m_bloc(&bloc)
    , m_router(&router)
    , m_setUp(std::move(setUp))
    , m_moveOn(std::move(moveOn))
    , m_onBlocked(std::move(onBlocked))
{
    bloc.watch(this, [this](const ConfigCubitState &state) { onStartState(state); });
}

void SplashGate::retry()
{
    if (m_stage == Stage::Loading && m_bloc)
        m_bloc->add(AppStartLoad{});
    else if (m_stage == Stage::SetUpFailed && m_config)
        detach(setUpClients(*m_config), u"SplashGate: setting up the clients again"_s);
}

void SplashGate::onStartState(const ConfigCubitState &state)
{
    if (m_stage != Stage::Loading)
        return;
    if (auto config = getLoadedServerConfig(state)) {
        m_config = std::move(config);
        detach(setUpClients(*m_config), u"SplashGate: setting up the clients"_s);
    } else if (const auto *failed = std::get_if<ConfigFailed>(&state)) {
        m_onBlocked(failed->failure);
    }
}

QCoro::Task<> SplashGate::setUpClients(ServerConfig config)
{
    m_stage = Stage::SettingUp;
    QPointer<SplashGate> self(this);
    FailureOr<Unit> done;
    try {
        auto running = m_setUp.run(std::move(config));
        done = co_await std::move(running);
    } catch (const std::exception &error) {
        done = failureOf(UnexpectedFailure{QString::fromUtf8(error.what())});
    }
    if (!self || !m_router)
        co_return;
    if (!done) {
        qCWarning(lcSplashGate).noquote()
            << "backend clients could not be set up:" << kelvaraText(done.error());
        m_stage = Stage::SetUpFailed;
        m_onBlocked(done.error());
        co_return;
    }
    m_stage = Stage::Open;
    m_router->setStartupFinished(true);
    m_moveOn(*m_router);
}

} // namespace kelvara::core
