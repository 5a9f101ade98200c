/*
 * Runs the polls of rooms on the channels "poll:<roomId>": announces a start, counts answers, and
 * ends a poll by timer, by a moderator's abort or through endPoll. Polls and their runs live in
 * the shared BackendState and are read and changed under its mutex; results are copied out and
 * broadcast after the lock is released. Starts arrive on another thread and are queued to this
 * object's thread, where the timers are made. All ways of ending meet in finish, which lets a poll
 * end just once.
 */
#include "poll_channels.h"

#include "grpc/room_rules.h"
#include "media/media_server_link.h"
#include "media/room_metadata.h"
#include "realtime_server.h"
#include "realtime_tokens.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <set>

namespace kelvara::backend {

using Json = PollChannels::Json;

namespace {

constexpr int kPermissionDenied = 103;
constexpr int kBadRequest = 107;

std::string channelOf(const std::string &roomId)
{
    return "poll:" + roomId;
}

// The audience as the client reads it back: moderators' rights address everyone, a speaker's
// listeners and speakers, anything else listeners alone. Moderators always take part.
bool inAudience(const BackendRoom &room, const std::string &user,
                const v1::StartPollRequest::PollSettings &settings)
{
    // isModerator takes a BackendUser, so one is made with just the id filled in.
    BackendUser asked;
    asked.id = user;
    if (isModerator(room, asked))
        return true;
    const std::set<int> audience(settings.audience().begin(), settings.audience().end());
    // Any one of these rights in the audience lets everyone in, so the user's own rights need no
    // look.
    if (audience.contains(v1::ROOM_PERMISSION_MODERATE_ROOM) ||
        audience.contains(v1::ROOM_PERMISSION_MODIFY_PERMISSIONS) ||
        audience.contains(v1::ROOM_PERMISSION_SHARE_AUDIO) ||
        audience.contains(v1::ROOM_PERMISSION_SHARE_VIDEO))
        return true;
    // A user without a permissions entry counts as a listener.
    const auto held = room.permissions.find(user);
    if (held == room.permissions.end())
        return true;
    // Listeners alone are addressed here. With an audience of just SEND_CHAT, a user holding
    // SEND_CHAT may answer, while one who also holds SHARE_AUDIO may not.
    return !held->second.contains(v1::ROOM_PERMISSION_SHARE_AUDIO) &&
           !held->second.contains(v1::ROOM_PERMISSION_SHARE_VIDEO) &&
           !held->second.contains(v1::ROOM_PERMISSION_SHARE_SCREEN);
}

// Turns a stored vote into the keys the clients read; a vote that was never filled gives zero
// totals and an empty object of counts.
Json voteOf(const v1::PollVote &vote)
{
    // By option id: a protobuf map keeps no order.
    const std::map<std::string, int> sorted(vote.answerconfigidtovote().begin(),
                                            vote.answerconfigidtovote().end());
    Json counts = Json::object();
    for (const auto &[option, count] : sorted)
        counts[option] = count;
    return {{"totalVotes", vote.totalvotes()},
            {"totalVotedUsers", vote.totalvotedusers()},
            {"answerConfigIdToVote", counts}};
}

// Question texts and answer options come from the poll, the settings from this run of it. The
// caller holds the state mutex while both are read.
Json startedPayload(const v1::GetPollResponse &poll, const BackendPollRun &run)
{
    Json questions = Json::array();
    for (const auto &question : poll.questions()) {
        const auto &config = question.config();
        Json answers = Json::array();
        for (const auto &answer : config.answers())
            answers.push_back({{"id", answer.id()},
                               {"answer", answer.answer()},
                               {"type", v1::AnswerType_Name(answer.type())}});
        questions.push_back({{"id", config.id()},
                             {"question", config.question()},
                             {"answers", answers},
                             {"multiAnswers", config.multianswers()},
                             {"required", config.required()}});
    }
    Json audience = Json::array();
    for (const int permission : run.settings.audience())
        audience.push_back(v1::RoomPermission_Name(v1::RoomPermission(permission)));
    Json settings = {{"audience", audience},
                     {"allowChangeAnswer", run.settings.allowchangeanswer()},
                     {"timer", nullptr},
                     {"anonymous", run.settings.anonymous()}};
    // A timer of 0 means no time limit and stays null in the payload, matching announceStarted,
    // which then starts no timer.
    if (run.settings.timer() > 0)
        settings["timer"] = run.settings.timer();
    return {{"id", poll.id()},
            {"ownerId", poll.ownerid()},
            {"questions", questions},
            {"settings", settings}};
}

} // namespace

// The inverse of channelOf: "poll:abc" gives "abc", while "chat:7" and a bare "poll:" give
// nothing.
std::optional<std::string> pollRoomOf(const std::string &channel)
{
    static const std::string prefix = "poll:";
    if (!channel.starts_with(prefix) || channel.size() == prefix.size())
        return std::nullopt;
    return channel.substr(prefix.size());
}

PollChannels::PollChannels(RealtimeServer &server, std::shared_ptr<BackendState> state)
    : m_server(server)
    , m_state(std::move(state))
{
    // The callback is installed under the mutex because gRPC threads call it under the same mutex.
    std::scoped_lock lock(m_state->mutex);
    // Called under the mutex on a gRPC thread; the destructor takes it away under the mutex.
    m_state->pollStarted = [this](const std::string &roomId, const std::string &pollId) {
        // Queued, so announceStarted runs later on this object's thread: it takes the mutex the
        // caller still holds, and its QTimer has to be made on the thread that owns its parent.
        // The ids are captured by copy because the references may be gone by then.
        QMetaObject::invokeMethod(
            this, [this, roomId, pollId] { announceStarted(roomId, pollId); },
            Qt::QueuedConnection);
    };
}

PollChannels::~PollChannels()
{
    std::scoped_lock lock(m_state->mutex);
    m_state->pollStarted = nullptr;
}

// Runs from the event queue some time after the start, so the poll is looked up again and nothing
// is announced if it has ended meanwhile.
void PollChannels::announceStarted(const std::string &roomId, const std::string &pollId)
{
    Json payload;
    int timer = 0;
    {
        std::scoped_lock lock(m_state->mutex);
        const auto run = m_state->pollRuns.find(pollId);
        const auto poll = m_state->polls.find(pollId);
        if (run == m_state->pollRuns.end() || poll == m_state->polls.end() || !run->second.active)
            return;
        payload = startedPayload(poll->second, run->second);
        timer = run->second.settings.timer();
    }
    if (timer > 0) {
        // The timer is a child of this object, so it cannot outlive it. It is also kept by poll id
        // so that finish can drop it when the poll ends early. A setting of 30 ends the poll 30
        // seconds after this point.
        auto *ending = new QTimer(this);
        ending->setSingleShot(true);
        connect(ending, &QTimer::timeout, this, [this, pollId] { finish(pollId, "pollEnded"); });
        m_timers[pollId] = ending;
        ending->start(std::chrono::seconds(timer));
    }
    m_server.broadcast(channelOf(roomId), Json{{"type", "pollStarted"}, {"payload", payload}});
}

int PollChannels::handle(const std::string &roomId, const std::string &user, const Json &request,
                         const ToAsker &toAsker)
{
    // The keys are checked before they are read, since operator[] on a const JSON object is
    // undefined for a missing key.
    if (!request.is_object() || !request.contains("type") || !request["type"].is_string() ||
        !request.contains("payload") || !request["payload"].is_object())
        return kBadRequest;
    const std::string type = request["type"].get<std::string>();
    try {
        if (type == "giveAnswerRequest")
            return onAnswer(roomId, user, request["payload"], toAsker);
        if (type == "abortPollRequest")
            return onAbort(roomId, user, request["payload"]);
    } catch (const Json::exception &) {
        return kBadRequest; // a payload without the keys its type needs
    }
    return kBadRequest;
}

int PollChannels::onAnswer(const std::string &roomId, const std::string &user, const Json &payload,
                           const ToAsker &toAsker)
{
    // The whole payload is read before the lock is taken, so a malformed one throws with no state
    // touched.
    const std::string pollId = payload.at("pollId").get<std::string>();
    const std::string questionId = payload.at("questionId").get<std::string>();
    std::vector<std::string> chosen;
    for (const Json &answer : payload.at("answers"))
        chosen.push_back(answer.at("answerConfigId").get<std::string>());
    Json tally;
    {
        std::scoped_lock lock(m_state->mutex);
        const auto run = m_state->pollRuns.find(pollId);
        const auto poll = m_state->polls.find(pollId);
        BackendRoom *room = m_state->room(roomId);
        // The poll has to belong to the room whose channel the request came through, so an answer
        // cannot reach another room's poll.
        if (run == m_state->pollRuns.end() || poll == m_state->polls.end() || !room ||
            run->second.roomId != roomId || !run->second.active)
            return kBadRequest;
        if (!inAudience(*room, user, run->second.settings))
            return kPermissionDenied;
        const auto question =
            std::find_if(poll->second.questions().begin(), poll->second.questions().end(),
                         [&](const v1::PollQuestion &q) { return q.config().id() == questionId; });
        if (question == poll->second.questions().end())
            return kBadRequest;
        // The choice in the question's order, each option once.
        std::vector<std::string> ordered;
        for (const auto &option : question->config().answers())
            if (std::find(chosen.begin(), chosen.end(), option.id()) != chosen.end())
                ordered.push_back(option.id());
        // Unknown and repeated options are caught by size. With options a, b, c the choice [c, a]
        // becomes [a, c] and passes; [a, x] and [a, a] both shrink to [a], one against two, and
        // are refused, as is an empty choice.
        const std::set<std::string> distinct(chosen.begin(), chosen.end());
        if (ordered.empty() || ordered.size() != chosen.size() || distinct.size() != chosen.size())
            return kBadRequest;
        if (!question->config().multianswers() && ordered.size() != 1)
            return kBadRequest;
        // Choices are kept per user and question. A new choice replaces the old one as a whole;
        // when changes are not allowed, a second answer is refused even if it equals the first.
        auto &mine = run->second.choices[user];
        if (mine.contains(questionId) && !run->second.settings.allowchangeanswer())
            return kPermissionDenied;
        mine[questionId] = ordered;
        // Counted under the same lock as the change, so the numbers broadcast below include this
        // answer.
        tally = recount(run->second, poll->second, questionId);
    }
    // Everyone on the channel gets the totals without learning who voted; the asker's own response
    // follows.
    m_server.broadcast(
        channelOf(roomId),
        Json{{"type", "voteUpdated"},
             {"payload", Json::array({Json{{"questionId", questionId},
                                           {"answerConfigIdToVote", tally["answerConfigIdToVote"]},
                                           {"totalVotes", tally["totalVotes"]},
                                           {"totalVotedUsers", tally["totalVotedUsers"]}}})}});
    // startVoters passes an empty function, as its voters have no connection to answer.
    if (toAsker)
        toAsker({{"type", "giveAnswerResponse"},
                 {"payload",
                  {{"questionId", questionId},
                   {"totalVotes", tally["totalVotes"]},
                   {"totalVotedUsers", tally["totalVotedUsers"]},
                   {"answerConfigIdToVote", tally["answerConfigIdToVote"]}}}});
    return 0;
}

// Counts one question afresh from all stored choices, so a changed answer moves its votes without
// any subtraction. It takes no lock; onAnswer calls it holding the mutex.
Json PollChannels::recount(BackendPollRun &run, v1::GetPollResponse &poll,
                           const std::string &questionId)
{
    for (auto &question : *poll.mutable_questions()) {
        if (question.config().id() != questionId)
            continue;
        v1::PollVote vote;
        // Each option starts at 0, so options nobody chose still show up in the counts.
        for (const auto &option : question.config().answers())
            (*vote.mutable_answerconfigidtovote())[option.id()] = 0;
        // The answer list is rebuilt below; without clearing it, each recount would add the
        // earlier answers again.
        question.clear_answer();
        int votes = 0;
        int voters = 0;
        for (const auto &[voter, questions] : run.choices) {
            const auto found = questions.find(questionId);
            if (found == questions.end())
                continue;
            // Voters and votes differ when several answers are allowed: if one user picks a and b
            // and another picks a, there are 2 voters and 3 votes, with a at 2 and b at 1.
            ++voters;
            for (const auto &option : found->second) {
                ++(*vote.mutable_answerconfigidtovote())[option];
                ++votes;
                auto *given = question.add_answer();
                // The option's id doubles as the answer's id, so answers of different users to one
                // option share it and differ by owner.
                given->set_id(option);
                given->set_ownerid(voter);
                given->set_answerconfigid(option);
            }
        }
        vote.set_totalvotes(votes);
        vote.set_totalvotedusers(voters);
        *question.mutable_vote() = vote;
        // The tally is also stored in the poll, where progressFor reads it for users who join
        // later.
        return voteOf(vote);
    }
    return voteOf({});
}

int PollChannels::onAbort(const std::string &roomId, const std::string &user, const Json &payload)
{
    const std::string pollId = payload.at("pollId").get<std::string>();
    {
        std::scoped_lock lock(m_state->mutex);
        const auto run = m_state->pollRuns.find(pollId);
        BackendRoom *room = m_state->room(roomId);
        if (run == m_state->pollRuns.end() || !room || run->second.roomId != roomId ||
            !run->second.active)
            return kBadRequest;
        // Rights are checked after the poll is known to be active in this room, so a wrong poll id
        // gives the bad request code even to users who are not moderators.
        BackendUser asked;
        asked.id = user;
        if (!isModerator(*room, asked))
            return kPermissionDenied;
    }
    // Called after the lock is released, because finish takes the mutex itself and checks again
    // that the poll is active.
    finish(pollId, "pollAborted");
    return 0;
}

// Returns false, with nothing broadcast, when the poll is unknown or has already ended.
bool PollChannels::finish(const std::string &pollId, const std::string &type)
{
    std::string roomId;
    {
        std::scoped_lock lock(m_state->mutex);
        const auto run = m_state->pollRuns.find(pollId);
        if (run == m_state->pollRuns.end() || !run->second.active)
            return false;
        // Cleared under the lock before anything else, so of two endings, such as an abort and the
        // timer, only the first goes on.
        run->second.active = false;
        roomId = run->second.roomId;
        // The room is left alone if it now points to a different poll. The id is reset before
        // roomMetadata runs, so the text sent to the media server already has an empty
        // activePollID.
        if (BackendRoom *room = m_state->room(roomId); room && room->activePollId == pollId) {
            room->activePollId.reset();
            if (m_state->mediaServer && room->mediaSession)
                m_state->mediaServer->setRoomMetadata(roomId, roomMetadata(*room).dump());
        }
    }
    if (const auto timer = m_timers.find(pollId); timer != m_timers.end()) {
        // deleteLater and not delete, because finish may be running inside this timer's own
        // timeout signal.
        timer->second->deleteLater();
        m_timers.erase(timer);
    }
    m_server.broadcast(channelOf(roomId), Json{{"type", type}, {"payload", {{"id", pollId}}}});
    return true;
}

void PollChannels::endPoll(const std::string &pollId)
{
    finish(pollId, "pollEnded");
}

// A catch-up message for one user: the totals of each question, but only that user's own answers.
// There is none when the room has no active poll.
std::optional<Json> PollChannels::progressFor(const std::string &roomId,
                                              const std::string &user) const
{
    std::scoped_lock lock(m_state->mutex);
    BackendRoom *room = m_state->room(roomId);
    if (!room || !room->activePollId)
        return std::nullopt;
    const auto run = m_state->pollRuns.find(*room->activePollId);
    const auto poll = m_state->polls.find(*room->activePollId);
    if (run == m_state->pollRuns.end() || poll == m_state->polls.end() || !run->second.active)
        return std::nullopt;
    // The user may not have answered yet; each question is then listed with an empty answers
    // array.
    const auto mine = run->second.choices.find(user);
    Json questions = Json::array();
    for (const auto &question : poll->second.questions()) {
        Json answers = Json::array();
        if (mine != run->second.choices.end())
            if (const auto chosen = mine->second.find(question.config().id());
                chosen != mine->second.end())
                for (const auto &option : chosen->second)
                    answers.push_back({{"id", option},
                                       {"ownerId", user},
                                       {"answerConfigId", option},
                                       {"customValue", ""}});
        questions.push_back({{"id", question.config().id()},
                             {"vote", voteOf(question.vote())},
                             {"answers", answers}});
    }
    // elapsedTime is in seconds: a poll started at 1000 and asked about at 1012 gives 12. If the
    // clock is behind the start, it gives 0 and not a negative number.
    return Json{{"type", "pollUpdate"},
                {"payload",
                 {{"id", poll->first},
                  {"elapsedTime", std::max(0LL, secondsSinceEpoch() - run->second.startedAt)},
                  {"questions", questions}}}};
}

// Simulates voters named voter-1, voter-2 and so on, one per tick, each choosing the first option
// of every question. With a count of 3 and an interval of 100 ms they answer at about 100, 200 and
// 300 ms, and then the timer removes itself.
void PollChannels::startVoters(const std::string &roomId, int count,
                               std::chrono::milliseconds interval)
{
    auto *ticking = new QTimer(this);
    // Shared between ticks through a pointer, since the lambda's own captures are const.
    auto next = std::make_shared<int>(1);
    connect(ticking, &QTimer::timeout, this, [this, ticking, next, count, roomId] {
        // The requests are gathered under the lock and sent after it, because handle leads to
        // onAnswer, which takes the mutex itself.
        std::vector<Json> requests;
        {
            std::scoped_lock lock(m_state->mutex);
            BackendRoom *room = m_state->room(roomId);
            if (room && room->activePollId)
                for (const auto &question : m_state->polls[*room->activePollId].questions())
                    if (!question.config().answers().empty()) {
                        const std::string option = question.config().answers(0).id();
                        requests.push_back(
                            {{"type", "giveAnswerRequest"},
                             {"payload",
                              {{"pollId", *room->activePollId},
                               {"questionId", question.config().id()},
                               {"answers", Json::array({Json{{"id", option},
                                                             {"answerConfigId", option},
                                                             {"customValue", nullptr}}})}}}});
                    }
        }
        const std::string voter = "voter-" + std::to_string(*next);
        // The voters go through the same checks as real users, and a refusal is ignored. A tick
        // with no active poll sends nothing but still uses up a voter number.
        for (const Json &request : requests)
            handle(roomId, voter, request, {});
        if (++*next > count) {
            ticking->stop();
            ticking->deleteLater();
        }
    });
    ticking->start(interval);
}

} // namespace kelvara::backend
