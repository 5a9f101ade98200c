#pragma once

#include "backend_thread.h"
#include "features/polls/data/poll_centrifuge_service.h"
#include "features/polls/data/poll_data_source.h"
#include "features/polls/data/poll_repository.h"
#include "features/polls/state/poll_bloc.h"
#include "features/polls/ui/poll_overlay.h"
#include "protocol/event_log/event_log_sink.h"
#include "signed_in_calls.h"

#include <QWidget>

#include <memory>

// What the poll benchmark measures: the live poll as the program builds it (the real-time
// service, data source and repository, the holder and the overlay shown offscreen), for
// Alice, who owns the free room and moderates it.
namespace kelvara::bench {

class PollStack {
public:
    explicit PollStack(const backend::BackendAddresses &addresses);
    ~PollStack();
    PollStack(const PollStack &) = delete;
    PollStack &operator=(const PollStack &) = delete;

    // Made over a running backend with a poll running that Alice follows; none (with the
    // reason on stderr) otherwise.
    static std::unique_ptr<PollStack> followingAPollOver(const BackendThread &backend);

    // Alice starts a poll of question "q1" with options "a1".."a4" for the speakers, so that
    // she, outside its audience, sees its results; false when it was refused.
    bool startPoll();
    // Connects the holder; false when the running poll did not reach it in time.
    bool connect();
    polls::PollBloc &holder() { return *m_holder; }
    polls::PollOverlay &overlay() { return *m_overlay; }
    QWidget &window() { return m_window; }
    [[nodiscard]] QString error() const { return m_error; }

private:
    backend::BackendAddresses m_addresses;
    SignedInCalls m_calls; // as Alice
    protocol::InMemoryEventLogSink m_log;
    std::unique_ptr<polls::PollCentrifugeServiceImpl> m_service;
    std::unique_ptr<polls::PollDataSource> m_source;
    std::unique_ptr<polls::PollRepository> m_repository;
    std::unique_ptr<polls::PollBloc> m_holder;
    QWidget m_window;
    polls::PollOverlay *m_overlay = nullptr;
    QString m_error;
};

} // namespace kelvara::bench
