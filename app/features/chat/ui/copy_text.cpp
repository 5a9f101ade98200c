/*
 * Puts a text on the clipboard and confirms it with a notice, leaving earlier clipboard content
 * alone when the text is empty.
 */
#include "features/chat/ui/copy_text.h"

#include "platform/clipboard/clipboard.h"
#include "ui_kit/notices/in_app_notices.h"

namespace kelvara::chat {

void copyTextAndTell(QWidget *context, platform::Clipboard &clipboard, const QString &text)
{
    if (text.isEmpty())
        return;
    clipboard.setText(text);
    ui::showTextCopiedNotice(context);
}

} // namespace kelvara::chat
