#include "models/support/support_socket_mapper.h"

namespace kelvara::models {

SupportSocketMessage toSupportSocketEvent(SupportSocketMessageModel model)
{
    return {model.kind, std::move(model.payload)};
}

QString errorResponseLogText(const support_payload::ErrorMessage &error)
{
    return u"Error response from websocket code: " + QString::number(error.code) + u", reason: " +
           error.reason;
}

} // namespace kelvara::models
