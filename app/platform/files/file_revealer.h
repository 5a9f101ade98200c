#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

namespace kelvara::platform {

class UrlLauncher;

// Shows a file in the system's file manager, selected where the manager can.
class FileRevealer {
public:
    virtual ~FileRevealer() = default;
    // Goes out at once; a file manager that cannot be reached is only logged.
    virtual void reveal(const QString &path) = 0;
};

// Windows: "explorer /select,<path>". Elsewhere the session's file manager
// (org.freedesktop.FileManager1 ShowItems), else the file's folder through the URL launcher.
class DesktopFileRevealer final : public FileRevealer {
public:
    static constexpr auto kService = "org.freedesktop.FileManager1";

    explicit DesktopFileRevealer(std::shared_ptr<UrlLauncher> launcher,
                                 QString service = QString::fromLatin1(kService));
    void reveal(const QString &path) override;

private:
    static QCoro::Task<> showItem(std::shared_ptr<UrlLauncher> launcher, QString service,
                                  QString path);

    std::shared_ptr<UrlLauncher> m_launcher;
    QString m_service;
};

} // namespace kelvara::platform
