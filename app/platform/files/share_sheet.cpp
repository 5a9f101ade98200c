#include "platform/files/share_sheet.h"

#include "platform/clipboard/clipboard.h"
#include "platform/files/file_revealer.h"

namespace kelvara::platform {

RevealingShareSheet::RevealingShareSheet(std::shared_ptr<FileRevealer> revealer,
                                         std::shared_ptr<Clipboard> clipboard, Told told)
    : m_revealer(std::move(revealer))
    , m_clipboard(std::move(clipboard))
    , m_told(std::move(told))
{
}

void RevealingShareSheet::shareFile(const QString &path)
{
    m_revealer->reveal(path);
    if (m_told)
        m_told(Shared::fileShown, path);
}

void RevealingShareSheet::shareText(const QString &text)
{
    m_clipboard->setText(text);
    if (m_told)
        m_told(Shared::textCopied, text);
}

} // namespace kelvara::platform
