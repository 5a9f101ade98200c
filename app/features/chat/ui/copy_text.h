#pragma once

#include <QString>

class QWidget;

namespace kelvara::platform {
class Clipboard;
}

namespace kelvara::chat {

// Puts the text on the clipboard and then shows the copy notice over `context`; an empty text
// (an image-only message) copies nothing and tells nothing.
void copyTextAndTell(QWidget *context, platform::Clipboard &clipboard, const QString &text);

} // namespace kelvara::chat
