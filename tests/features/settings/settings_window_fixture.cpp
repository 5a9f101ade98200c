/*
 * Builds real settings storage, a settings cubit, an in-process media engine and the device holder
 * for each test, and offers helpers that find widgets below host by object name and click them.
 * SetUp makes the parts in order of dependency and waits until devices are known, so a test can
 * read the selections at once. Storage work runs on the worker, so restarted and TearDown let its
 * queue drain before they go on.
 */
#include "settings_window_fixture.h"

#include "base/state/detach.h"
#include "support/dropdown_steps.h"
#include "ui_kit/controls/lists/dropdowns.h"
#include "ui_kit/controls/lists/list_rows.h"
#include "ui_kit/overlay/popup_surface.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

using platform::media::MediaDevice;

QCoro::Task<platform::media::MediaResultOf<platform::media::Shared<platform::media::MediaEngine>>>
handOver(std::shared_ptr<platform::media::MediaEngine> engine)
{
    co_return platform::media::Shared<platform::media::MediaEngine>{std::move(engine)};
}

// Tests choose rows by these labels and compare these ids, so a change here has to be matched
// there.
const QList<MediaDevice> kDevices = {
    {u"mic-1"_s, u"Test microphone 1"_s, platform::media::kAudioInputKind, {}},
    {u"mic-2"_s, u"Test microphone 2"_s, platform::media::kAudioInputKind, {}},
    {u"cam-1"_s, u"Test camera 1"_s, platform::media::kVideoInputKind, {}},
    {u"cam-2"_s, u"Test camera 2"_s, platform::media::kVideoInputKind, {}},
    {u"speaker-1"_s, u"Test speaker"_s, platform::media::kAudioOutputKind, {}},
};

} // namespace

void SettingsWindowFixture::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    worker = std::make_shared<core::SerialWorker>(u"settings-test"_s);
    auto built = QCoro::waitFor(core::PersistedStateStorage::build(worker, dir.path()));
    ASSERT_TRUE(built.has_value());
    storage = *built;
    settings = std::make_unique<core::AppConfigCubit>(storage, core::AppConfigState{});
    // Every record gets the same event type, so tests tell the settings records apart by their
    // text.
    settings->setLog([this](core::AppConfigCubit::LogRecord, const QString &text) {
        log.logEvent(protocol::LogEventType::unknown, protocol::LogType::info, text);
    });
    hub = std::make_unique<platform::media::InProcessMediaHub>();
    engine = std::make_shared<platform::media::InProcessMediaEngine>(*hub);
    engine->setDevices(kDevices);
    hardware = std::make_unique<room::HardwareBloc>(log, [e = engine] { return handOver(e); });
    hardware->add(models::hardware_event::ListenDeviceChange{});
    // Discovery is asynchronous. Without this wait a test that reads selectedAudioInput->label
    // could dereference an empty selection.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            const auto &s = hardware->state();
            return s.selectedAudioInput && s.selectedVideoInput && !s.audioOutputs.isEmpty();
        },
        5000));
    host = std::make_unique<QWidget>();
}

void SettingsWindowFixture::TearDown()
{
    // Widgets go first, because their services hold plain pointers to settings and hardware. The
    // empty job then waits out the worker while the temporary folder still exists.
    host.reset();
    worker->run([] {}).waitForFinished();
}

std::unique_ptr<core::AppConfigCubit> SettingsWindowFixture::restarted()
{
    // The empty job ends after the writes queued before it, so the new cubit reads finished
    // writes. It shares the storage with the running cubit, but not its state.
    worker->run([] {}).waitForFinished();
    return std::make_unique<core::AppConfigCubit>(storage, core::AppConfigState{});
}

settings::SettingsServices SettingsWindowFixture::services()
{
    return {.settings = settings.get(), .hardware = hardware.get()};
}

settings::SettingsWindow *SettingsWindowFixture::open(core::SettingsFrom origin, int width)
{
    host->resize(width, 800);
    host->show();
    // An earlier window is not deleted here. A test that opens several deletes the old one itself,
    // or lookups below host could find its widgets.
    window = new settings::SettingsWindow(services(), origin, host.get(), host.get());
    window->show();
    return window;
}

void SettingsWindowFixture::choose(const QString &dropdown, const QString &label)
{
    auto *box = host->findChild<ui::AppDropdown *>(dropdown);
    ASSERT_NO_FATAL_FAILURE(chooseDropdownItem(box, label)) << dropdown.toStdString();
    // The wait ends when the list has closed or the box itself is gone; the QPointer turns null if
    // the box is deleted while events run.
    QPointer<ui::AppDropdown> alive(box);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alive || !alive->list(); }, 2000));
}

QStringList SettingsWindowFixture::offered(const QString &dropdown)
{
    auto *box = host->findChild<ui::AppDropdown *>(dropdown);
    if (!box)
        return {};
    // The rows are read while the list is open, and the second toggle closes it without choosing
    // anything.
    box->toggle();
    QStringList labels;
    for (auto *item : box->list()->findChildren<ui::CheckmarkItem *>())
        labels.append(item->label());
    box->toggle();
    return labels;
}

void SettingsWindowFixture::tap(const QString &name)
{
    auto *target = host->findChild<QWidget *>(name);
    ASSERT_NE(target, nullptr) << name.toStdString();
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
}

bool SettingsWindowFixture::shown(const QString &name) const
{
    auto *target = host->findChild<QWidget *>(name);
    // A missing widget and a hidden one both give false. Visibility is taken relative to host, so
    // host itself need not be on screen.
    return target && target->isVisibleTo(host.get());
}

int SettingsWindowFixture::records(protocol::LogEventType type) const
{
    return int(std::ranges::count_if(
        log.entries(), [type](const auto &entry) { return entry.eventType == type; }));
}

} // namespace kelvara::testing
