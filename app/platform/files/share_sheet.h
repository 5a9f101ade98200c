#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace kelvara::platform {

class Clipboard;
class FileRevealer;

// The system's share facility: one file, or a text such as a link.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void shareFile(const QString &path) = 0;
    virtual void shareText(const QString &text) = 0;
};

// Where the desktop has no share sheet: a file is shown in the file manager, a text goes to the
// clipboard, and `told` says which so the user learns where it went.
class RevealingShareSheet final : public ShareSheet {
public:
    enum class Shared { fileShown, textCopied };
    using Told = std::function<void(Shared shared, const QString &what)>;

    RevealingShareSheet(std::shared_ptr<FileRevealer> revealer,
                        std::shared_ptr<Clipboard> clipboard, Told told);
    void shareFile(const QString &path) override;
    void shareText(const QString &text) override;

private:
    std::shared_ptr<FileRevealer> m_revealer;
    std::shared_ptr<Clipboard> m_clipboard;
    Told m_told;
};

} // namespace kelvara::platform
