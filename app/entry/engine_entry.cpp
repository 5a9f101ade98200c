// The engine's C entry on Linux: the Qt application owns its own window and loop, so the view
// is the program's arguments until run_loop starts the application on them.
#include <kelvara/app.h>
#include <kelvara/app_export.h>
#include <kelvara/engine_abi.h>

#include <QApplication>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

struct LinuxView {
    QStringList arguments;
};

QStringList argumentsOf(int32_t argc, const char *const *argv)
{
    QStringList arguments;
    for (int32_t i = 0; argv && i < argc; ++i)
        arguments.append(QString::fromUtf8(argv[i] ? argv[i] : ""));
    return arguments;
}

void *createView(void *, int32_t, int32_t, int32_t argc, const char *const *argv)
{
    return new LinuxView{argumentsOf(argc, argv)};
}

void *viewWindow(void *)
{
    return nullptr;
}

int32_t handleTopLevelMessage(void *, void *, uint32_t, uint64_t, int64_t, int64_t *)
{
    return 0; // no Win32 window to speak of
}

void deliverCommandLine(void *, int32_t argc, const char *const *argv)
{
    kelvara::app::handOver(argumentsOf(argc, argv));
}

void reloadFonts(void *) {} // Qt follows fontconfig itself

void destroyView(void *view)
{
    delete static_cast<LinuxView *>(view);
}

int32_t runLoop(void *view)
{
    const QStringList arguments = static_cast<LinuxView *>(view)->arguments;
    // A C host has no QApplication to hand in.
    std::unique_ptr<QApplication> own;
    if (!qApp) {
        static int argc = 1;
        static char name[] = "kelvara_client";
        static char *argv[] = {name, nullptr};
        own = std::make_unique<QApplication>(argc, argv);
        QApplication::setApplicationName(u"Kelvara"_s);
        QApplication::setOrganizationName(u"Kelvara"_s);
    }
    return kelvara::app::run(arguments);
}

} // namespace

extern "C" KELVARA_APP_EXPORT int32_t kelvara_engine_entry(const KelvaraHost *host,
                                                           KelvaraEngine *out)
{
    if (!host || !out || host->abi_version != KELVARA_ENGINE_ABI_VERSION ||
        host->size < sizeof(KelvaraHost))
        return 1;
    *out = KelvaraEngine{
        .abi_version = KELVARA_ENGINE_ABI_VERSION,
        .size = sizeof(KelvaraEngine),
        .create_view = createView,
        .view_window = viewWindow,
        .handle_top_level_message = handleTopLevelMessage,
        .deliver_command_line = deliverCommandLine,
        .reload_fonts = reloadFonts,
        .destroy_view = destroyView,
        .run_loop = runLoop,
    };
    return 0;
}
