#pragma once

#include "grpc/default_grpc_services.h"
#include "protocol/backend/stubs/rpc_methods.h"
#include "protocol/grpc/grpc_clients.h"
#include "support/backend_calls.h"
#include "support/backend_fixture.h"

#include <qcoro/qcorotask.h>

#include <QStringList>

namespace kelvara::testing {

// Stands in for the sign-in side: a session kind, a refresh that swaps the
// backend's token for a fresh one, and a sign-out that clears the metadata.
class FakeSessionAuthority final : public protocol::SessionAuthority {
public:
    explicit FakeSessionAuthority(protocol::GrpcAuthInterceptor &metadata)
        : m_metadata(metadata)
    {
    }

    SessionKind kind = SessionKind::SignedOut;
    // What a refresh does: give the new access token, or fail with an error text.
    std::function<RefreshOutcome()> onRefresh = [] { return RefreshOutcome{true, {}}; };
    int refreshes = 0;
    QList<bool> signOuts; // the accountDoesNotExist flag of each sign-out

    SessionKind sessionKind() const override { return kind; }
    QCoro::Task<RefreshOutcome> refreshTokens() override
    {
        ++refreshes;
        co_return onRefresh();
    }
    QCoro::Task<> signOut(bool accountDoesNotExist) override
    {
        signOuts.append(accountDoesNotExist);
        kind = SessionKind::SignedOut;
        m_metadata.clearSession();
        co_return;
    }

private:
    protocol::GrpcAuthInterceptor &m_metadata;
};

// The local backend with the six services, and Kelvara's clients pointed at it
// over verified TLS, signed in as the seeded marketplace user Alice.
class ProtocolFixture : public BackendFixture {
protected:
    void configure(backend::LocalBackend &backend) override;
    void SetUp() override;
    void TearDown() override;

    // The deadline of every call, as shipped: a step that is not under test never gives up on a
    // slow machine. A test of deadlines gives its own.
    virtual std::chrono::milliseconds callTimeout() const { return kShippedDeadline; }
    // Ends every call still out, as the app does before its repositories and holders go: a
    // caller suspended in a call resumes here and reads its repository. A fixture's TearDown
    // calls it before it lets go of what those callers use.
    void closeCalls()
    {
        if (m_clients) // a set-up that failed first made none
            m_clients->close();
    }
    void signInAsAlice();
    void signInAsGuest();

    backend::BackendState &state() { return *m_handles.state; }
    std::shared_ptr<backend::BackendState> sharedState() { return m_handles.state; }
    backend::FaultBoard &faults() { return *m_handles.faults; }
    protocol::GrpcClients &clients() { return *m_clients; }
    protocol::ServerErrorMapper &calls() { return *m_calls; }
    FakeSessionAuthority &session() { return *m_session; }
    const QStringList &callLog() const { return *m_callLog; }

    // Runs a task to its end on this thread's event loop.
    template <class T> T run(QCoro::Task<T> task) { return QCoro::waitFor(std::move(task)); }

private:
    void openConnection();

    backend::GrpcBackendHandles m_handles;
    std::unique_ptr<protocol::GrpcClients> m_clients;
    std::unique_ptr<FakeSessionAuthority> m_session;
    std::unique_ptr<protocol::ServerErrorMapper> m_calls;
    std::shared_ptr<QStringList> m_callLog = std::make_shared<QStringList>();
};

} // namespace kelvara::testing
