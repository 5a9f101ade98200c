// Reads arbitrary bytes as each reply of the backend that a mapper turns into a record, and
// maps what parses. A mapper may refuse a reply but must not crash; its record must have a
// form that reads back the same, and the user it maps must survive being stored.
#include "protocol/backend/mappers/poll_wire_mappers.h"
#include "protocol/backend/mappers/user_reply_mapper.h"
#include "protocol/backend/room/room_requests.h"
#include "stable_form.h"

#include <google/protobuf/stubs/logging.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace kelvara;
using namespace kelvara::protocol;

namespace {

template <class Reply> bool parse(Reply &reply, const std::uint8_t *data, std::size_t size)
{
    return reply.ParseFromArray(data, static_cast<int>(size));
}

template <class T> void expectStable(const FailureOr<T> &read)
{
    if (read)
        fuzz::expectStableForm(*read);
}

void mapUser(const wire::GetUserInfoResponse &reply)
{
    const models::UserInfoModel user = userFromReply(reply, 1'700'000'000'000);
    fuzz::expectStableForm(user);
    const auto stored = models::storedUserFromText(models::storedUserText(user));
    if (!stored || toJson(*stored) != toJson(user))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The parser logs each malformed string; the log is not under test.
    google::protobuf::SetLogHandler(nullptr);
    // Planned times are local: a zone with summer time has gaps and doubled hours.
    qputenv("TZ", "Europe/Berlin");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (wire::GetRoomResponse reply; parse(reply, data, size))
        fuzz::expectStableForm(requests::roomInfo(reply));
    if (wire::JoinRoomResponse reply; parse(reply, data, size))
        fuzz::expectStableForm(requests::joinRoomResult(reply));
    if (wire::BanListResponse reply; parse(reply, data, size))
        fuzz::expectStableForm(requests::banList(reply));
    if (wire::GetUserInfoResponse reply; parse(reply, data, size))
        mapUser(reply);
    if (wire::GetPollResponse reply; parse(reply, data, size))
        expectStable(readPollResults(reply));
    if (wire::GetPollSubscriptionTokenResponse::Poll poll; parse(poll, data, size))
        expectStable(readConnectionPoll(poll));
    return 0;
}
