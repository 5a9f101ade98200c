#include "models/chat/chat_requests.h"

#include "base/values/json_form.h"

namespace kelvara::models {

Json kelvaraToJson(OrderDirection direction)
{
    return static_cast<int>(direction);
}

Json kelvaraToJson(CursorDirection direction)
{
    if (direction == CursorDirection::unspecified)
        return "unspecified";
    return static_cast<int>(direction);
}

} // namespace kelvara::models
