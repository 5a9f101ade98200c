// Feeds arbitrary bytes to the readers of the files read at start: the bytes are a box file
// (the holders' state, the preferences or the window layout), read as the box reads it, and
// each entry is read as its owner reads it. What is accepted must come back the same after
// being written again, so a restart loses nothing, and a window layout must give a frame.
#include "core/settings/app_config_state.h"
#include "core/storage/key_value_cache.h"
#include "core/window/window_layout_store.h"
#include "features/auth/state/auth_state_entry.h"
#include "models/profile/user_info_model.h"

#include <QRect>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace kelvara;
using namespace kelvara::core;
using namespace Qt::StringLiterals;

namespace {

void expect(bool condition)
{
    if (!condition)
        std::abort();
}

void readSettings(const PersistedStateStorage &storage)
{
    const auto entry = storage.readStoredStateMap("AppConfigCubit");
    if (!entry)
        return;
    static const AppConfigState initial = initialAppConfigState(u"en_GB"_s);
    const auto decoded = appConfigFromEntry(*entry, initial);
    if (!decoded)
        return;
    const auto again = appConfigFromEntry(*appConfigEntry(decoded->state, true), initial);
    expect(again && again->problems.isEmpty() &&
           kelvaraToJson(again->state) == kelvaraToJson(decoded->state));
}

void readSignIn(const PersistedStateStorage &storage)
{
    const auto entry = storage.readStoredStateMap(auth::kAuthStateKey);
    if (!entry)
        return;
    const auto kind = auth::authStateKindOf(*entry);
    if (!kind)
        return;
    const auto again = auth::authStateKindOf(auth::authStateEntry(*kind));
    expect(again && toJson(*again) == toJson(*kind));
}

void readUser(const KeyValueCache &preferences)
{
    const auto text = preferences.readString(u"user_key"_s);
    if (!text)
        return;
    const auto user = models::storedUserFromText(text->toUtf8());
    if (!user)
        return;
    const auto again = models::storedUserFromText(models::storedUserText(*user));
    expect(again && toJson(*again) == toJson(*user));
}

void readWindowLayout(const WindowLayoutStore &store)
{
    const auto layout = store.load();
    if (!layout)
        return;
    expect(windowGeometryFromJson(windowGeometryToJson(*layout)) == *layout);
    // What the window is given at start.
    const QRect frame(layout->position.toPoint(), layout->size.toSize());
    static_cast<void>(frame.center());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Readers log what they refuse; the log is not under test.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // As the box reads its file: anything but a JSON object leaves it empty.
    Json entries = Json::parse(data, data + size, nullptr, false);
    if (!entries.is_object())
        return 0;
    // Reading never writes, so the box needs no worker.
    const auto box = std::make_shared<JsonBox>(nullptr, u"box.json"_s, std::move(entries));
    readSettings(PersistedStateStorage(box));
    readSignIn(PersistedStateStorage(box));
    readUser(KeyValueCache(box));
    readWindowLayout(WindowLayoutStore(box));
    return 0;
}
