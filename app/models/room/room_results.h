#pragma once

#include "base/values/fields.h"
#include "models/records/room_records.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace kelvara::models {

struct BanListEntry {
    QString displayName;
    QString avatarUrl;
};
KELVARA_FIELDS(BanListEntry, displayName, avatarUrl);
using BanList = QMap<QString, BanListEntry>; // by user id

// The media token of the sub-room a move leads to.
struct SubRoomTokenResult {
    QString token;
};
KELVARA_FIELDS(SubRoomTokenResult, token);

} // namespace kelvara::models
