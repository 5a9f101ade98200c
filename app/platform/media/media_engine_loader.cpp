#include "platform/media/media_engine_loader.h"

#include <QFileInfo>
#include <QLibrary>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <dlfcn.h>

using namespace Qt::StringLiterals;

namespace kelvara::platform::media {
namespace {

using CreateEngine = MediaEngine *(*)(const MediaEngineSettings *);

struct LoadedModule {
    CreateEngine create = nullptr;
    QString error;
};

// Loaded once, for the process: the engine's libraries stay mapped once media was used.
LoadedModule openModule()
{
    // Never unloaded: GStreamer cannot be initialised a second time in one process.
    static auto *library = new QLibrary(mediaEngineModulePath());
    static CreateEngine create = nullptr;
    if (create)
        return {create, {}};
    if (!library->load())
        return {nullptr, library->errorString()};
    create = reinterpret_cast<CreateEngine>(library->resolve("kelvaraCreateMediaEngine"));
    if (!create)
        return {nullptr, library->errorString()};
    return {create, {}};
}

} // namespace

QString mediaEngineModulePath()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void *>(&mediaEngineModulePath), &info) == 0 ||
        !info.dli_fname)
        return u"libkelvara_media.so"_s;
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() +
           u"/libkelvara_media.so"_s;
}

QCoro::Task<MediaResultOf<Shared<MediaEngine>>> loadMediaEngine(MediaEngineSettings settings)
{
    // Opening maps some tens of libraries: off the UI thread. Serialised, as QLibrary is not
    // meant to be loaded from two threads at once.
    static QMutex opening;
    auto loading = QtConcurrent::run([] {
        QMutexLocker locked(&opening);
        return openModule();
    });
    const LoadedModule module = co_await loading;
    MediaResultOf<Shared<MediaEngine>> result;
    if (!module.create) {
        result = std::unexpected(MediaError{MediaError::Code::NotFound,
                                            u"The media engine could not be loaded from "_s +
                                                mediaEngineModulePath() + u": "_s + module.error});
        co_return result;
    }
    result = Shared<MediaEngine>{std::shared_ptr<MediaEngine>(module.create(&settings))};
    co_return result;
}

} // namespace kelvara::platform::media
