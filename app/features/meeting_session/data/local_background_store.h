#pragma once

#include "core/database/downloaded_backgrounds_table_access.h"
#include "core/settings/background_option.h"
#include "core/storage/key_value_cache.h"
#include "models/records/background_models.h"

#include <qcoro/qcorotask.h>

namespace kelvara::room {

// What the virtual backgrounds keep on this machine: the chosen background under
// "selected_virtual_bg" and the downloaded images by background id.
class LocalBackgroundStore final {
public:
    static constexpr char kSelectedKey[] = "selected_virtual_bg";

    LocalBackgroundStore(core::DownloadedBackgroundsTableAccess &images, core::KeyValueCache &cache)
        : m_images(images)
        , m_cache(cache)
    {
    }

    // The store's verdict is not looked at: a lost write only costs the choice at the next start.
    QCoro::Task<> saveSelectedBackground(core::BackgroundOption option);
    // No effect when nothing usable is stored.
    [[nodiscard]] core::BackgroundOption readSelectedBackground() const;

    // NotFoundFailure when the image was never downloaded.
    QCoro::Task<FailureOr<QByteArray>> readDownloadedBackground(QString id);
    QCoro::Task<FailureOr<Unit>> storeDownloadedBackground(models::BackgroundModel model,
                                                           QByteArray bytes);
    QCoro::Task<FailureOr<Unit>> removeDownloadedBackground(QString id);

private:
    core::DownloadedBackgroundsTableAccess &m_images;
    core::KeyValueCache &m_cache;
};

} // namespace kelvara::room
