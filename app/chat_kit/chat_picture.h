#pragma once

#include <QPixmap>
#include <QString>

namespace kelvara::chat_kit {

// What the list draws for an image message: its picture once it has arrived, or why it could
// not (the catalogue's text in the interface language); both empty while it loads.
struct ChatPicture {
    QPixmap picture;
    QString failure;
};

} // namespace kelvara::chat_kit
