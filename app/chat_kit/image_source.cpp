/*
 * Sorts an address into a web picture, a local one or none, trying the web form first.
 */
#include "chat_kit/image_source.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace kelvara::chat_kit {

ImageSource chatImageSource(const QString &address, bool ownPick)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if ((scheme == u"http"_s || scheme == u"https"_s) && url.isValid() && !url.host().isEmpty())
        return NetworkImage{url};
    // Tested apart because a path with two leading slashes also counts as absolute.
    const bool unc = address.startsWith(u"\\\\"_s) || address.startsWith(u"//"_s);
    if (ownPick && !unc && QFileInfo(address).isAbsolute())
        return LocalImage{address};
    return NoImage{};
}

} // namespace kelvara::chat_kit
