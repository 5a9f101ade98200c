#pragma once

#include <grpcpp/support/status.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace kelvara::backend {

// What a method does instead of (or before) its normal answer.
struct Fault {
    std::optional<grpc::StatusCode> code; // reply with this status instead of the answer
    std::string message;                  // the server text of that status
    std::string details;                  // binary status details (grpc-status-details-bin)
    std::chrono::milliseconds delay{0};   // wait before answering
    bool hang = false;                    // never answer; only a cancel ends the call
    int gather = 0; // hold the answers until this many calls wait, then give them all at once
    int times = -1; // how many calls it hits; -1: every call

    static Fault refusal(grpc::StatusCode status)
    {
        Fault fault;
        fault.code = status;
        return fault;
    }
    static Fault unavailable() { return refusal(grpc::StatusCode::UNAVAILABLE); }
    static Fault delayed(std::chrono::milliseconds wait)
    {
        Fault fault;
        fault.delay = wait;
        return fault;
    }
    static Fault hanging()
    {
        Fault fault;
        fault.hang = true;
        return fault;
    }
};

// One received call, as a test may inspect it afterwards.
struct ReceivedCall {
    std::string path;
    std::multimap<std::string, std::string> metadata;
    std::string requestBytes;
};

// Switches a test sets per method path ("/kelvara.v1.RoomService/GetRoom"),
// and the record of every call. Shared between the test thread and gRPC threads.
class FaultBoard {
public:
    void set(const std::string &path, Fault fault);
    void clear();
    // Takes one use of the method's fault, if any.
    std::optional<Fault> take(const std::string &path);

    void record(ReceivedCall call);
    // Forgets the calls recorded so far (and their cancels), keeping the switches.
    void forgetCalls();
    [[nodiscard]] std::vector<ReceivedCall> calls(const std::string &path) const;
    [[nodiscard]] int count(const std::string &path) const;
    [[nodiscard]] std::optional<ReceivedCall> last(const std::string &path) const;

    // A call of the method that the client cancelled (or whose deadline passed) before the
    // server answered.
    void recordCancel(const std::string &path);
    [[nodiscard]] int cancels(const std::string &path) const;

    // Keeps `answer` of a gathering fault until `count` answers of the method are kept, then
    // gives them all.
    void gather(const std::string &path, int count, std::function<void()> answer);

private:
    mutable std::mutex m_mutex;
    std::map<std::string, Fault> m_faults;
    std::vector<ReceivedCall> m_calls;
    std::map<std::string, int> m_cancels;
    std::map<std::string, std::vector<std::function<void()>>> m_gathered;
};

} // namespace kelvara::backend
