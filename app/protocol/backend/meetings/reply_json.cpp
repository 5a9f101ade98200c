/*
 * Turns a protobuf reply into a parsed Json value, with field names in the lowerCamelCase of
 * proto3 JSON, and reports a failure of either step as UnexpectedFailure.
 */
#include "protocol/backend/meetings/reply_json.h"

#include "base/values/json_form.h"

#include <google/protobuf/util/json_util.h>

using namespace Qt::StringLiterals;

namespace kelvara::protocol {

FailureOr<Json> replyJson(const google::protobuf::Message &reply, DefaultFields defaults)
{
    std::string text;
    google::protobuf::util::JsonPrintOptions options;
    options.always_print_primitive_fields = defaults == DefaultFields::kept;
    if (!google::protobuf::util::MessageToJsonString(reply, &text, options).ok())
        return failureOf(UnexpectedFailure{u"the reply has no JSON form"_s});
    // The last argument turns exceptions off, so bad text gives a discarded value, which has to be
    // checked before use.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded())
        return failureOf(UnexpectedFailure{u"the reply's JSON does not parse"_s});
    return FailureOr<Json>(std::move(json)); // a bare Json converts to anything
}

} // namespace kelvara::protocol
