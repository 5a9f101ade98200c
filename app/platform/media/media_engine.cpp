#include "platform/media/media_engine.h"

#include <algorithm>

namespace kelvara::platform::media {

void MediaEngine::reportCaptureSourceChanges(const QList<CaptureSource> &before,
                                             const QList<CaptureSource> &after)
{
    for (const auto &old : before) {
        const auto it = std::ranges::find(after, old.id, &CaptureSource::id);
        if (it == after.end())
            Q_EMIT captureSourceRemoved(old);
        else if (*it != old)
            Q_EMIT captureSourceChanged(*it);
    }
    for (const auto &source : after) {
        if (std::ranges::none_of(before, [&](const auto &old) { return old.id == source.id; }))
            Q_EMIT captureSourceAdded(source);
    }
}

} // namespace kelvara::platform::media
