#pragma once

#include "base/values/fields.h"
#include "core/settings/background_option.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace kelvara::models {

// The client always asks for the first hundred backgrounds.
struct GetBackgroundsRequestModel {
    qint64 offset = 0;
    qint64 limit = 100;
};
KELVARA_FIELDS(GetBackgroundsRequestModel, offset, limit);

// One background of the server's list; id is the protocol's 64-bit id as decimal text.
struct BackgroundModel {
    QString id;
    std::optional<QString> previewUrl;
    std::optional<QString> url;
    bool isSystem = false;
    bool selected = false;
    bool isBlur = false;
    std::optional<QDateTime> createdAt;
};
KELVARA_FIELDS(BackgroundModel, id, previewUrl, url, isSystem, selected, isBlur, createdAt);
KELVARA_JSON_KEYS(BackgroundModel, createdAt, "created_at");
KELVARA_JSON_DEFAULTS(BackgroundModel, isSystem, selected, isBlur);

// Reads "created_at", or "createdAt" as the protocol's canonical JSON names it, so that
// backgrounds read from either form keep their creation time.
[[nodiscard]] FailureOr<BackgroundModel> kelvaraFromJson(values::Tag<BackgroundModel>,
                                                         const Json &json);

struct GetBackgroundsResponseModel {
    qint64 total = 0;
    QList<BackgroundModel> backgrounds;
};
KELVARA_FIELDS(GetBackgroundsResponseModel, total, backgrounds);
KELVARA_JSON_DEFAULTS(GetBackgroundsResponseModel, total, backgrounds);

// backgrounds holds entity cases only.
struct BackgroundsPageEntity {
    qint64 total = 0;
    QList<core::BackgroundOption> backgrounds;
};
KELVARA_FIELDS(BackgroundsPageEntity, total, backgrounds);

// Fails with a JsonFormatFailure on "id" when the id is not a decimal integer.
[[nodiscard]] FailureOr<core::BackgroundEntity> toBackgroundOption(const BackgroundModel &model);

// The reply's backgrounds without the blur entries, in order; the total as the server gave it.
[[nodiscard]] FailureOr<BackgroundsPageEntity>
toBackgroundsPage(const GetBackgroundsResponseModel &model);

} // namespace kelvara::models
