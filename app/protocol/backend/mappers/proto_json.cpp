/*
 * Prints a protobuf message as JSON text, or returns a failure with the printer's message and the
 * message type.
 */
#include "protocol/backend/mappers/proto_json.h"

#include <google/protobuf/util/json_util.h>

namespace kelvara::protocol {

FailureOr<std::string> protoToJsonText(const google::protobuf::Message &message)
{
    google::protobuf::util::JsonPrintOptions options;
    options.always_print_primitive_fields = true;
    // Without this a schema field room_id would be printed as roomId, and readers looking for the
    // schema's name would miss it.
    options.preserve_proto_field_names = true;
    std::string text;
    const auto status = google::protobuf::util::MessageToJsonString(message, &text, options);
    if (!status.ok())
        return failureOf(JsonFormatFailure{{},
                                           QString::fromStdString(std::string(status.message())),
                                           QString::fromStdString(message.GetTypeName())});
    return text;
}

} // namespace kelvara::protocol
