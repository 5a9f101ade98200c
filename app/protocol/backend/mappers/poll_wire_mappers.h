#pragma once

#include "models/polls/poll_wire_records.h"

#include "kelvara/v1/poll_service.pb.h"

// Poll replies of the poll service, read through their proto3 JSON form with the same rules as
// the poll channel's records.
namespace kelvara::protocol {

FailureOr<models::PollResultsModel> readPollResults(const kelvara::v1::GetPollResponse &reply);
FailureOr<models::PollWithSettingsModel>
readConnectionPoll(const kelvara::v1::GetPollSubscriptionTokenResponse::Poll &poll);

} // namespace kelvara::protocol
