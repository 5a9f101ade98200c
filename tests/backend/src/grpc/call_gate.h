#pragma once

#include "backend_state.h"
#include "fault_board.h"

#include <grpcpp/grpcpp.h>

#include <functional>
#include <memory>
#include <string>

namespace kelvara::backend {

// Who is calling, as the gate found it from the call's metadata.
struct Caller {
    BackendUser *user = nullptr; // null only for methods open to everybody
    // Set by a method whose answer waits for work elsewhere: given the answer, to be run
    // once that work is done (on any thread).
    std::function<void(std::function<void()> answer)> answerAfter;
};

enum class Access { Open, SignedIn };

// The common road of every method of the local backend: record the call, apply
// the test's fault switch, check "authorization" and "zqx-validation-key" like
// the real server, run the method under the state lock, then answer (late, when
// a delay is switched on). Never blocks a gRPC thread.
class CallGate {
public:
    CallGate(std::shared_ptr<BackendState> state, std::shared_ptr<FaultBoard> faults)
        : m_state(std::move(state))
        , m_faults(std::move(faults))
    {
    }

    template <class Request, class Response, class Handler>
    grpc::ServerUnaryReactor *serve(grpc::CallbackServerContext *context, const std::string &path,
                                    const Request *request, Response *response, Access access,
                                    Handler handler)
    {
        auto fault = admit(context, path, request->SerializeAsString());
        if (fault && (fault->code || fault->hang))
            return answer(path, *fault, grpc::Status::OK);
        grpc::Status status;
        Caller caller;
        {
            std::lock_guard lock(m_state->mutex);
            status = authenticate(context, access, caller);
            if (status.ok())
                status = handler(caller, *request, *response);
        }
        return answer(path, fault.value_or(Fault{}), status, caller.answerAfter);
    }

    // For a method another service answers: records the call and answers it here when its
    // switch refuses or hangs; null when the other service is to answer (a delay is not kept).
    template <class Request>
    grpc::ServerUnaryReactor *intercept(grpc::CallbackServerContext *context,
                                        const std::string &path, const Request *request)
    {
        auto fault = admit(context, path, request->SerializeAsString());
        if (fault && (fault->code || fault->hang))
            return answer(path, *fault, grpc::Status::OK);
        return nullptr;
    }

    BackendState &state() { return *m_state; }

private:
    std::optional<Fault> admit(grpc::CallbackServerContext *context, const std::string &path,
                               std::string requestBytes);
    grpc::Status authenticate(grpc::CallbackServerContext *context, Access access, Caller &caller);
    grpc::ServerUnaryReactor *
    answer(const std::string &path, const Fault &fault, grpc::Status status,
           const std::function<void(std::function<void()>)> &answerAfter = {});

    std::shared_ptr<BackendState> m_state;
    std::shared_ptr<FaultBoard> m_faults;
};

grpc::Status notFound(const std::string &what);
grpc::Status denied(const std::string &text = {});
grpc::Status precondition(const std::string &text);

} // namespace kelvara::backend

// Declares one method of a generated CallbackService and routes it through the
// gate; the class defines on<Method>(Caller &, const Request &, Response &).
// The arguments are names and types, which parentheses would break.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define KELVARA_BACKEND_METHOD(Service, Method, Request, Response, access)                         \
    grpc::ServerUnaryReactor *Method(grpc::CallbackServerContext *context, const Request *request, \
                                     Response *response) override                                  \
    {                                                                                              \
        return m_gate.serve(context, "/kelvara.v1." #Service "/" #Method, request, response,       \
                            access, [this](Caller &caller, const Request &q, Response &r) {        \
                                return on##Method(caller, q, r);                                   \
                            });                                                                    \
    }                                                                                              \
    grpc::Status on##Method(Caller &caller, const Request &request, Response &response)
// NOLINTEND(bugprone-macro-parentheses)
