#include "models/polls/poll_channel.h"

#include "base/values/json_form.h"

namespace kelvara::models {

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
    return readJson<PollNotificationModel>(message);
}

} // namespace kelvara::models
