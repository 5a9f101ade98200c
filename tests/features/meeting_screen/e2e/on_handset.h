#pragma once

#include "core/config/platform_flags.h"
#include "core/window/main_window_setup.h"
#include "features/meeting_screen/ui/handset/handset_meeting_page.h"
#include "support/state_wait.h"

#include <QTest>

namespace kelvara::testing {

// A meeting page fixture run under the handset flag, as `tools/run --form handset` runs the
// program.
template <class Fixture> class OnHandset : public Fixture {
protected:
    void SetUp() override
    {
        core::overridePlatformFlags(core::PlatformFlags{.handsetPlatformFlag = true});
        Fixture::SetUp();
    }
    void TearDown() override
    {
        Fixture::TearDown();
        core::overridePlatformFlags(std::nullopt);
    }
    // Joined, in a phone's window; fails fatally.
    void joinOnPhone()
    {
        ASSERT_NO_FATAL_FAILURE(this->join());
        this->window().resize(core::kHandsetWindowSize);
        this->router().view()->resize(core::kHandsetWindowSize);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return handset() && handset()->isVisible(); }, kStateWaitMs));
    }
    [[nodiscard]] room::HandsetMeetingPage *handset() const
    {
        return this->window().template findChild<room::HandsetMeetingPage *>();
    }
    [[nodiscard]] bool shown(const QString &name) const
    {
        QWidget *widget = this->find(name);
        return widget && widget->isVisible();
    }
};

} // namespace kelvara::testing
