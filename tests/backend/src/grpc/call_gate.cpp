#include "call_gate.h"

#include <functional>
#include <thread>

namespace kelvara::backend {
namespace {

// Runs `finishing` now, or after `delay` on a thread of its own.
void finishAfter(std::function<void()> finishing, std::chrono::milliseconds delay)
{
    if (delay.count() <= 0) {
        finishing();
        return;
    }
    std::thread([finishing = std::move(finishing), delay] {
        std::this_thread::sleep_for(delay);
        finishing();
    }).detach();
}

// Finishes exactly once: with the answer, or with CANCELLED when the client
// goes first (a deadline, a cancel, the server shutting down).
class GateReactor final : public grpc::ServerUnaryReactor {
public:
    struct Once {
        std::mutex mutex;
        bool finished = false;
    };

    explicit GateReactor(std::function<void()> cancelled)
        : m_once(std::make_shared<Once>())
        , m_cancelled(std::move(cancelled))
    {
    }

    // Finishes it with `status` when called, unless it finished already; safe after that.
    std::function<void()> finisher(grpc::Status status)
    {
        return [once = m_once, self = this, status = std::move(status)] {
            finish(once, self, status);
        };
    }

    void OnCancel() override
    {
        const auto cancelled = m_cancelled; // Finish may delete the reactor
        if (finish(m_once, this, grpc::Status::CANCELLED))
            cancelled();
    }
    void OnDone() override { delete this; }

private:
    // `once` by value: Finish may delete the reactor, and its member with it.
    // True when this call finished it.
    // NOLINTNEXTLINE(performance-unnecessary-value-param): see above
    static bool finish(std::shared_ptr<Once> once, GateReactor *self, grpc::Status status)
    {
        std::lock_guard lock(once->mutex);
        if (once->finished)
            return false;
        once->finished = true;
        self->Finish(std::move(status));
        return true;
    }

    std::shared_ptr<Once> m_once;
    std::function<void()> m_cancelled;
};

std::string metadataValue(grpc::CallbackServerContext *context, const char *key)
{
    const auto &metadata = context->client_metadata();
    auto found = metadata.find(key);
    if (found == metadata.end())
        return {};
    return std::string(found->second.data(), found->second.size());
}

} // namespace

grpc::Status notFound(const std::string &what)
{
    return {grpc::StatusCode::NOT_FOUND, what + " not found"};
}

grpc::Status denied(const std::string &text)
{
    return {grpc::StatusCode::PERMISSION_DENIED, text};
}

grpc::Status precondition(const std::string &text)
{
    return {grpc::StatusCode::FAILED_PRECONDITION, text};
}

std::optional<Fault> CallGate::admit(grpc::CallbackServerContext *context, const std::string &path,
                                     std::string requestBytes)
{
    ReceivedCall call{path, {}, std::move(requestBytes)};
    for (const auto &[key, value] : context->client_metadata())
        call.metadata.emplace(std::string(key.data(), key.size()),
                              std::string(value.data(), value.size()));
    m_faults->record(std::move(call));
    return m_faults->take(path);
}

grpc::Status CallGate::authenticate(grpc::CallbackServerContext *context, Access access,
                                    Caller &caller)
{
    const std::string authorization = metadataValue(context, "authorization");
    const std::string bearer = "Bearer ";
    if (authorization.rfind(bearer, 0) != 0)
        return access == Access::Open
                   ? grpc::Status::OK
                   : grpc::Status(grpc::StatusCode::UNAUTHENTICATED, "authorization required");
    BackendUser *user = m_state->userByToken(authorization.substr(bearer.size()));
    if (!user)
        return {grpc::StatusCode::UNAUTHENTICATED, "token is invalid or expired"};
    if (!user->guest && metadataValue(context, "zqx-validation-key") != user->validationKey)
        return {grpc::StatusCode::UNAUTHENTICATED, "validation key is invalid"};
    if (!user->exists)
        return {grpc::StatusCode::UNAUTHENTICATED, "user doesn't exist"};
    caller.user = user;
    return grpc::Status::OK;
}

grpc::ServerUnaryReactor *
CallGate::answer(const std::string &path, const Fault &fault, grpc::Status status,
                 const std::function<void(std::function<void()>)> &answerAfter)
{
    auto *reactor = new GateReactor([faults = m_faults, path] { faults->recordCancel(path); });
    if (fault.hang)
        return reactor; // OnCancel finishes it
    if (fault.code)
        status = grpc::Status(*fault.code, fault.message, fault.details);
    if (fault.gather > 0) {
        m_faults->gather(path, fault.gather, reactor->finisher(std::move(status)));
        return reactor;
    }
    const bool waits = answerAfter && status.ok();
    auto finishing = reactor->finisher(std::move(status));
    if (waits) {
        answerAfter([finishing = std::move(finishing), delay = fault.delay]() mutable {
            finishAfter(std::move(finishing), delay);
        });
        return reactor;
    }
    finishAfter(std::move(finishing), fault.delay);
    return reactor;
}

} // namespace kelvara::backend
