/*
 * Reads poll messages into models by printing them as JSON and parsing that text, so the model's
 * JSON reader decides what is valid.
 */
#include "protocol/backend/mappers/poll_wire_mappers.h"

#include "base/values/json_form.h"
#include "protocol/backend/mappers/proto_json.h"

namespace kelvara::protocol {

namespace {

// The view does not own its bytes, so text has to outlive the parse. A failed print is returned
// before any parsing.
template <class T> FailureOr<T> readThroughJson(const google::protobuf::Message &message)
{
    FailureOr<std::string> text = protoToJsonText(message);
    if (!text)
        return failureOf(text.error());
    return readJsonText<T>(QByteArrayView(text->data(), qsizetype(text->size())));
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
