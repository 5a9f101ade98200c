// The one entry of the media engine module: the loader resolves it by name.
#include "platform/media/media_engine_settings.h"
#include "platform/media/system/system_media_engine.h"

extern "C" Q_DECL_EXPORT kelvara::platform::media::MediaEngine *
kelvaraCreateMediaEngine(const kelvara::platform::media::MediaEngineSettings *settings)
{
    return new kelvara::platform::media::SystemMediaEngine(*settings);
}
