#include "models/polls/poll_channel.h"

#include "base/values/json_form.h"

#include <algorithm>

namespace kelvara::models {

using namespace Qt::StringLiterals;

namespace {

// The readers cut a number to an integer, but a voteUpdated count must be a JSON integer: a
// count with a fraction makes the frame unreadable rather than counting what was cut.
bool hasFractionalCount(const Json &message)
{
    const auto payload = message.find("payload");
    if (payload == message.end())
        return false;
    for (const Json &question : *payload) {
        const auto counts = question.find("answerConfigIdToVote");
        if (counts != question.end() && std::ranges::any_of(*counts, [](const Json &count) {
                return !count.is_number_integer();
            }))
            return true;
    }
    return false;
}

} // namespace

Json pollRequestToJson(const PollRequestModel &request)
{
    return std::visit(overloaded{[](const poll_request::AbortPoll &abort) {
                                     return Json{{"type", "abortPollRequest"},
                                                 {"payload", toJson(abort.payload)},
                                                 {"runtimeType", "abortPoll"}};
                                 },
                                 [](const poll_request::GiveAnswer &answer) {
                                     return Json{{"type", "giveAnswerRequest"},
                                                 {"payload", toJson(answer.payload)},
                                                 {"runtimeType", "giveAnswer"}};
                                 }},
                      request);
}

FailureOr<PollNotificationModel> readPollNotification(const Json &message)
{
    auto read = readJson<PollNotificationModel>(message);
    if (read && std::holds_alternative<poll_notification::VoteUpdated>(*read) &&
        hasFractionalCount(message))
        return failureOf(JsonFormatFailure{u"answerConfigIdToVote"_s,
                                           u"Expected a whole vote count, got a fraction"_s,
                                           u"VoteUpdateModel"_s});
    return read;
}

} // namespace kelvara::models
