#pragma once

#include "core/database/database_rows.h"
#include "core/database/local_database.h"

namespace kelvara::core {

// The queries on table `downloaded_virtual_backgrounds`: a cache of image bytes by id.
class DownloadedBackgroundsTableAccess final {
public:
    explicit DownloadedBackgroundsTableAccess(std::shared_ptr<LocalDatabase> database);

    // The image of the background, or nothing when it was never downloaded.
    QCoro::Task<FailureOr<std::optional<QByteArray>>> bytesOf(QString id);
    // Stores a downloaded image; a new download of the same id replaces the old one.
    QCoro::Task<FailureOr<Unit>> insert(DownloadedVirtualBackgroundSqlModel row);
    // Forgets the image of a background that is gone; nothing when none is stored.
    QCoro::Task<FailureOr<Unit>> remove(QString id);

private:
    std::shared_ptr<LocalDatabase> m_database;
};

} // namespace kelvara::core
