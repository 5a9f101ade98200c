#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace kelvara::room {

// Puts the meeting's participant link (or, with `participants` false, its viewer link) on the
// clipboard and says so in a notice over `context`'s window: titled `noticeTitle` when given,
// else after the link that was copied.
void copyRoomLink(QWidget *context, const QString &mainUrl, const QString &roomId,
                  bool participants = true, const std::optional<QString> &noticeTitle = {});

} // namespace kelvara::room
