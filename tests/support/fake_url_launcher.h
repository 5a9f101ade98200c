#pragma once

#include "platform/url_launcher/url_launcher.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <QUrl>

namespace kelvara::testing {

// Keeps what it was asked to open, refusing as the desktop launcher does. Only the schemes in
// `installed` (besides http and https) have a handler; `opens` false: nothing is handed on.
class FakeUrlLauncher final : public platform::UrlLauncher {
public:
    bool openWebAddress(const QUrl &url) override { return keep(url, platform::LinkKind::Web); }
    bool openMailAddress(const QUrl &url) override { return keep(url, platform::LinkKind::Mail); }
    bool openMessengerAddress(const QUrl &url) override
    {
        return keep(url, platform::LinkKind::Messenger);
    }
    bool openLocalFile(const QString &path) override
    {
        files.append(path);
        return opens;
    }
    bool openLocalFolder(const QString &path) override
    {
        folders.append(path);
        return opens;
    }
    QCoro::Task<bool> canOpen(QUrl url) override
    {
        asked.append(url);
        const auto kind = platform::linkKindOf(url);
        co_return kind == platform::LinkKind::Web ||
            (kind && installed.contains(url.scheme().toLower()));
    }

    QList<QUrl> opened; // addresses handed on, whatever `opens` says
    QList<QUrl> asked;
    QStringList files;
    QStringList folders;
    QSet<QString> installed{QStringLiteral("mailto")};
    bool opens = true;

private:
    bool keep(const QUrl &url, platform::LinkKind kind)
    {
        if (platform::linkKindOf(url) != kind)
            return false;
        opened.append(url);
        return opens;
    }
};

} // namespace kelvara::testing
