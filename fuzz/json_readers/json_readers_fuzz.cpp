// Feeds arbitrary bytes to the JSON readers of replies, real-time frames and stored records.
// A reader may refuse a document but must not crash, and whatever it accepts must write a
// document that reads back to the same form.
#include "core/settings/background_option.h"
#include "models/auth/auth_cubit_state.h"
#include "models/auth/marketplace_responses.h"
#include "models/chat/chat_events.h"
#include "models/chat/chat_responses.h"
#include "models/feedback/feedback_values.h"
#include "models/profile/user_info_model.h"
#include "stable_form.h"

#include <cstddef>
#include <cstdint>

using namespace kelvara;
using namespace kelvara::models;

namespace {

template <class T> void readAndRoundTrip(const Json &json)
{
    if (const FailureOr<T> read = readJson<T>(json))
        fuzz::expectStableForm(*read);
}

// Readers that pick their case by hand: they only have to answer.
template <class T> void exercise(const FailureOr<T> &read)
{
    if (read)
        static_cast<void>(toText(*read));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const Json json = Json::parse(data, data + size, nullptr, false);
    if (json.is_discarded())
        return 0;
    exercise(decodeChatEvent(json));
    static_cast<void>(toText(decodeChatResponse(json)));
    exercise(readSendConfirmationCodeResponse(json));
    exercise(readAuthResponse(json));
    exercise(readSlideAuthResponse(json));
    exercise(readConfirmSlideAuthResponse(json));
    readAndRoundTrip<AuthCubitState>(json);
    readAndRoundTrip<LogOffResponse>(json);
    readAndRoundTrip<UserInfoModel>(json);
    readAndRoundTrip<Message>(json);
    readAndRoundTrip<ChatMessageEvent>(json);
    readAndRoundTrip<FeedbackReport>(json);
    readAndRoundTrip<core::BackgroundOption>(json);
    return 0;
}
