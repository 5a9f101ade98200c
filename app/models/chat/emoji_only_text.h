#pragma once

#include <QStringView>

namespace kelvara::models {

struct ChatTextMessage;

// True when the whole text is a run of one or more emoji of Emoji 13.1 (fully-qualified
// sequences and the components) and nothing else; an empty text is not.
bool isEmojiOnlyText(QStringView text);
bool isEmojiOnlyText(const ChatTextMessage &message);

} // namespace kelvara::models
