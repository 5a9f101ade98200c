/*
 * Writes each effect command down as a short string and answers with success at once, even when
 * the filter reports itself as unsupported.
 */
#include "support_media/in_process_background_filter.h"

using namespace Qt::StringLiterals;

namespace kelvara::platform::media {

InProcessBackgroundFilter::InProcessBackgroundFilter(bool supported)
    : m_supported(supported)
{
}

QCoro::Task<MediaResult> InProcessBackgroundFilter::setBlurLevel(int radius)
{
    m_commands.append(u"blur:"_s + QString::number(radius));
    co_return mediaOk();
}

QCoro::Task<MediaResult> InProcessBackgroundFilter::setBackgroundImage(QByteArray imageBytes)
{
    // Only the size is kept: an image of 3 bytes gives "image:3".
    m_commands.append(u"image:"_s + QString::number(imageBytes.size()));
    co_return mediaOk();
}

QCoro::Task<MediaResult> InProcessBackgroundFilter::resetEffects()
{
    m_commands.append(u"reset"_s);
    co_return mediaOk();
}

} // namespace kelvara::platform::media
