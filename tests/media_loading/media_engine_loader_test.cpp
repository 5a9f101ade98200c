// The media engine is a module of its own: nothing of it is mapped until it is loaded.
#include "platform/media/media_engine_loader.h"

#include <qcoro/qcorotask.h>

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::platform::media {
namespace {

bool mapped(const char *library)
{
    QFile maps(u"/proc/self/maps"_s);
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains(library);
}

TEST(MediaEngineLoader, TheEngineLibrariesAreMappedOnlyOnceTheEngineIsLoaded)
{
    for (const char *library : {"libgstreamer-1.0", "libnice", "libQt6Multimedia", "kelvara_media"})
        EXPECT_FALSE(mapped(library)) << library;

    MediaEngineSettings settings;
    settings.syntheticSources = true;
    auto loaded = QCoro::waitFor(loadMediaEngine(settings));
    ASSERT_TRUE(loaded.has_value()) << loaded.error().message.toStdString();
    for (const char *library : {"libgstreamer-1.0", "libQt6Multimedia", "kelvara_media"})
        EXPECT_TRUE(mapped(library)) << library;

    auto devices = QCoro::waitFor((*loaded)->enumerateDevices());
    ASSERT_TRUE(devices.has_value());
    EXPECT_FALSE(devices->isEmpty()); // the synthetic test devices

    auto again = QCoro::waitFor(loadMediaEngine(settings)); // the module is loaded once
    EXPECT_TRUE(again.has_value());
}

} // namespace
} // namespace kelvara::platform::media
