#include "models/mappers/poll_wire_mappers.h"

#include "models/mappers/proto_json.h"

namespace kelvara::models {

namespace {

template <class T> FailureOr<T> readThroughJson(const google::protobuf::Message &message)
{
    FailureOr<Json> json = protoToJson(message);
    if (!json)
        return failureOf(json.error());
    return readJson<T>(*json);
}

} // namespace

FailureOr<PollResultsModel> readPollResults(const kelvara::v1::GetPollResponse &reply)
{
    return readThroughJson<PollResultsModel>(reply);
}

FailureOr<PollWithSettingsModel>
readConnectionPoll(const kelvara::v1::GetPollSubscriptionTokenResponse::Poll &poll)
{
    return readThroughJson<PollWithSettingsModel>(poll);
}

} // namespace kelvara::models
