#pragma once

#include <QString>

#include <expected>

namespace kelvara::platform {

// The folders Kelvara keeps its files in. The system set follows the platform's
// conventions; tests root every folder under a temporary directory.
class KnownFolders {
public:
    static KnownFolders system();
    static KnownFolders under(const QString &root);

    // Persisted states, stores and the local database.
    [[nodiscard]] const QString &applicationData() const { return m_applicationData; }
    // Exported log files and downloaded files.
    [[nodiscard]] const QString &downloads() const { return m_downloads; }
    // Files the user keeps (the invitation links' text files).
    [[nodiscard]] const QString &documents() const { return m_documents; }

private:
    KnownFolders(QString applicationData, QString downloads, QString documents);
    QString m_applicationData;
    QString m_downloads;
    QString m_documents;
};

// Creates the folder (and its parents) when missing, readable by the user only when
// new; fails with a short text when the folder is unknown or cannot be made.
std::expected<QString, QString> ensureFolder(const QString &folder);

} // namespace kelvara::platform
