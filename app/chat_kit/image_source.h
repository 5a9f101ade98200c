#pragma once

#include <QString>
#include <QUrl>

#include <variant>

namespace kelvara::chat_kit {

struct NetworkImage {
    QUrl url;
};
struct LocalImage {
    QString path;
};
struct NoImage {};
using ImageSource = std::variant<NoImage, NetworkImage, LocalImage>;

// Where an image message's picture comes from: http and https addresses from the network
// (any letter case, never "httpx:"), a local file only when it is one of the user's own picks
// (a UNC or other path from a server would leak credentials); anything else is no picture.
[[nodiscard]] ImageSource chatImageSource(const QString &address, bool ownPick);

// Pictures larger than this many pixels are not decoded.
inline constexpr qint64 kMaxImagePixels = 40'000'000;

} // namespace kelvara::chat_kit
