#pragma once

#include "core/settings/app_config_cubit.h"
#include "core/storage/persisted_state_storage.h"
#include "features/meeting_session/state/devices/hardware_bloc.h"
#include "features/settings/ui/settings_window.h"
#include "protocol/event_log/event_log_sink.h"
#include "support_media/in_process_media_engine.h"
#include "support_media/in_process_media_hub.h"

#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace kelvara::testing {

// A settings window over the real settings and devices holders: the settings stored in a
// temporary folder, the devices those of an in-process engine with two of each kind.
class SettingsWindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The settings as the next start reads them.
    [[nodiscard]] std::unique_ptr<core::AppConfigCubit> restarted();
    // A window from `origin` over a host window `width` wide, shown.
    settings::SettingsWindow *open(core::SettingsFrom origin, int width = 1280);
    [[nodiscard]] settings::SettingsServices services();
    // Picks the row labelled so in the named drop-down of the window.
    void choose(const QString &dropdown, const QString &label);
    [[nodiscard]] QStringList offered(const QString &dropdown);
    void tap(const QString &name);
    [[nodiscard]] bool shown(const QString &name) const;
    [[nodiscard]] int records(protocol::LogEventType type) const;

    QTemporaryDir dir;
    std::shared_ptr<core::SerialWorker> worker;
    std::shared_ptr<core::PersistedStateStorage> storage;
    std::unique_ptr<core::AppConfigCubit> settings;
    protocol::InMemoryEventLogSink log;
    std::unique_ptr<platform::media::InProcessMediaHub> hub;
    std::shared_ptr<platform::media::InProcessMediaEngine> engine;
    std::unique_ptr<room::HardwareBloc> hardware;
    std::unique_ptr<QWidget> host;
    settings::SettingsWindow *window = nullptr;
};

} // namespace kelvara::testing
