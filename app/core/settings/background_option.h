#pragma once

#include "base/values/fields.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <variant>

namespace kelvara::core {

// The virtual-background choice. Every case has an id; the fixed tiles have fixed ids.
struct BackgroundNone {
    qint64 id = 0;
};
KELVARA_CASE(BackgroundNone, "BackgroundOption", "none", id);
KELVARA_JSON_DEFAULTS(BackgroundNone, id);

struct BackgroundBlur {
    qint64 id = 1;
};
KELVARA_CASE(BackgroundBlur, "BackgroundOption", "blur", id);
KELVARA_JSON_DEFAULTS(BackgroundBlur, id);

// The tile that adds a picture of the user's own.
struct BackgroundAdd {
    qint64 id = -1;
};
KELVARA_CASE(BackgroundAdd, "BackgroundOption", "add", id);
KELVARA_JSON_DEFAULTS(BackgroundAdd, id);

// A picture still being added.
struct BackgroundLoading {
    qint64 id = -2;
};
KELVARA_CASE(BackgroundLoading, "BackgroundOption", "loading", id);
KELVARA_JSON_DEFAULTS(BackgroundLoading, id);

// One picture of the server's list.
struct BackgroundEntity {
    qint64 id = 0;
    std::optional<QString> previewUrl;
    std::optional<QString> url;
    bool isSystem = false;
    bool selected = false;
    std::optional<QDateTime> createdAt;
};
KELVARA_CASE(BackgroundEntity, "BackgroundOption", "entity", id, previewUrl, url, isSystem,
             selected, createdAt);
KELVARA_JSON_DEFAULTS(BackgroundEntity, isSystem, selected);

using BackgroundOption = std::variant<BackgroundNone, BackgroundBlur, BackgroundAdd,
                                      BackgroundLoading, BackgroundEntity>;
KELVARA_UNION_KEY(BackgroundOption, "type");

} // namespace kelvara::core
