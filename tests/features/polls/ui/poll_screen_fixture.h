#pragma once

#include "models/polls/poll_holder_values.h"
#include "support/settable_holder.h"
#include "support/themed_window_test.h"

#include <QApplication>

namespace kelvara::polls::testing {

using PollTestHolder =
    kelvara::testing::SettableHolder<models::PollState, models::PollEvent, models::PollEffect>;

// A poll screen in a shown window of the dark theme, over a holder whose state the test sets.
class PollScreenTest : public kelvara::testing::ThemedWindowTest {
protected:
    using ThemedWindowTest::ThemedWindowTest;

    // A few turns of the loop: the screens lay out what the holder's state made.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    void show(models::PollState state)
    {
        poll.set(std::move(state));
        settle();
    }

    PollTestHolder poll;
};

} // namespace kelvara::polls::testing
