#include "protocol/mappers/poll_wire_mappers.h"

#include "base/values/json_form.h"
#include "protocol/mappers/proto_json.h"

namespace kelvara::protocol {

namespace {

template <class T> FailureOr<T> readThroughJson(const google::protobuf::Message &message)
{
    FailureOr<Json> json = protoToJson(message);
    if (!json)
        return failureOf(json.error());
    return readJson<T>(*json);
}

} // namespace

FailureOr<models::PollResultsModel> readPollResults(const kelvara::v1::GetPollResponse &reply)
{
    return readThroughJson<models::PollResultsModel>(reply);
}

FailureOr<models::PollWithSettingsModel>
readConnectionPoll(const kelvara::v1::GetPollSubscriptionTokenResponse::Poll &poll)
{
    return readThroughJson<models::PollWithSettingsModel>(poll);
}

} // namespace kelvara::protocol
