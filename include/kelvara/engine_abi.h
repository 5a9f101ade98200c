/* The one interface between a host program and the engine that runs the application module.
 * C only, so that a host of any compiler loads an engine of any other: fixed-width integers,
 * UTF-8 texts, handles as void pointers. Each table opens with its ABI version and its size. */
#ifndef KELVARA_ENGINE_ABI_H
#define KELVARA_ENGINE_ABI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define KELVARA_ENGINE_ABI_VERSION 1u
#define KELVARA_ENGINE_ENTRY_NAME "kelvara_engine_entry"

/* What the host tells the engine about itself. */
typedef struct KelvaraHost {
    uint32_t abi_version;
    uint32_t size; /* sizeof(KelvaraHost) as the host was built */
} KelvaraHost;

/* The engine's operations; the entry fills it. Window handles are HWNDs on Windows. */
typedef struct KelvaraEngine {
    uint32_t abi_version;
    uint32_t size;
    /* A view for the client area of `parent` with the program's arguments after its path;
     * null when it cannot be made. The engine copies the arguments. */
    void *(*create_view)(void *parent, int32_t width, int32_t height, int32_t argc,
                         const char *const *argv);
    /* The view's native window, which the host makes its child content; null when none. */
    void *(*view_window)(void *view);
    /* Sees every message of the top-level window first; non-zero when it handled it, its
     * result then in *result. */
    int32_t (*handle_top_level_message)(void *view, void *hwnd, uint32_t message, uint64_t wparam,
                                        int64_t lparam, int64_t *result);
    /* The command line of a later start of the program (a meeting link, usually). */
    void (*deliver_command_line)(void *view, int32_t argc, const char *const *argv);
    void (*reload_fonts)(void *view);
    void (*destroy_view)(void *view);
    /* Null when the host runs its own message loop; else runs it until the window closes and
     * gives the exit code. */
    int32_t (*run_loop)(void *view);
} KelvaraEngine;

/* The engine module's one export: 0 with `out` filled, non-zero when it refuses the host (another
 * ABI version, a table too small). */
typedef int32_t (*KelvaraEngineEntry)(const KelvaraHost *host, KelvaraEngine *out);

#ifdef __cplusplus
}
#endif

#endif
