#pragma once

#include "grpc/backend_state.h"

#include <QObject>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QTimer;

namespace kelvara::backend {

class RealtimeServer;

// The poll server behind the channels "poll:<room id>": it announces the polls StartPoll
// starts, ends them when their timer runs out, counts the answers members publish (one vote per
// user and question) and ends a poll a moderator aborts. A member who (re)subscribes hears
// where the running poll stands, with its own answers.
class PollChannels final : public QObject {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;
    using ToAsker = std::function<void(const Json &data)>;

    PollChannels(RealtimeServer &server, std::shared_ptr<BackendState> state);
    ~PollChannels() override;

    // The protocol's error code the request is refused with, or 0 when it was done.
    int handle(const std::string &roomId, const std::string &user, const Json &request,
               const ToAsker &toAsker);
    // The pollUpdate for a member that just subscribed, when a poll runs in the room.
    [[nodiscard]] std::optional<Json> progressFor(const std::string &roomId,
                                                  const std::string &user) const;

    // Switches. `count` voters ("voter-1" ...) each choose the first option of every question
    // of the running poll, one voter every `interval`.
    void startVoters(const std::string &roomId, int count, std::chrono::milliseconds interval);
    // The running poll ends now, as its timer would end it.
    void endPoll(const std::string &pollId);

private:
    void announceStarted(const std::string &roomId, const std::string &pollId);
    int onAnswer(const std::string &roomId, const std::string &user, const Json &payload,
                 const ToAsker &toAsker);
    int onAbort(const std::string &roomId, const std::string &user, const Json &payload);
    // Ends the poll with "pollEnded" or "pollAborted"; false when it did not run.
    bool finish(const std::string &pollId, const std::string &type);
    // The tallies of one question after a change, written into the poll's results too.
    Json recount(BackendPollRun &run, v1::GetPollResponse &poll, const std::string &questionId);

    RealtimeServer &m_server;
    std::shared_ptr<BackendState> m_state;
    std::map<std::string, QTimer *> m_timers; // by poll id
};

// "poll:<room id>" to the room id.
[[nodiscard]] std::optional<std::string> pollRoomOf(const std::string &channel);

} // namespace kelvara::backend
