#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <string_view>

namespace kelvara::core {

// A row of table `logs` as the export reads it: its texts in UTF-8, as QSqlQuery would give
// them, valid only during the call that hands the row over.
struct LogRowText {
    std::optional<qint64> id;
    std::string_view userId;
    qint64 timestamp = 0; // seconds since the epoch
    std::optional<std::string_view> description;
    std::string_view eventType;
    std::string_view type;
};

// On the database's worker: every row of `database`'s file, oldest first, to `take` until it
// answers false, through a read-only connection of its own to SQLite's interface (Qt's reads
// a QVariant per value). The failure's text, or a null text when all were read.
[[nodiscard]] QString readLogRowTexts(const QSqlDatabase &database,
                                      const std::function<bool(const LogRowText &)> &take);

} // namespace kelvara::core
