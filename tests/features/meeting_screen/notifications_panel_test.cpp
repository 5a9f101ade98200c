// The notifications panel over a real alerts holder, with the time moved by hand.
#include "base/time/delay_timer.h"
#include "features/meeting_screen/ui/panels/alert_entries_view.h"
#include "features/meeting_screen/ui/panels/notifications_panel.h"
#include "features/meeting_session/state/alerts_bloc.h"
#include "support/manual_clock.h"
#include "support/png_grab.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/layout/animated_keyed_list.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace kelvara::testing {
namespace {

using models::AlertType;

// The settings holder as the panel sees it: the switch asks, the test counts and flips.
class SwitchedSettings final : public core::AppConfigHolder {
public:
    SwitchedSettings()
        : StateHolder(core::AppConfigState{})
    {
    }
    // Publishes a changed copy, so the panel learns of the new value from the holder as it would
    // from real settings. The separate count shows whether one click asked more than once.
    void toggle()
    {
        ++toggles;
        core::AppConfigState next = state();
        next.notificationsEnabled = !next.notificationsEnabled;
        publish(next);
    }
    int toggles = 0;
};

class NotificationsPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed wall time before any alert is added gives each age in these tests a known
        // starting point.
        clock.setWallTime(QDateTime::fromMSecsSinceEpoch(1'800'000'000'000, Qt::UTC));
        host.resize(1280, 800);
        panel = new room::NotificationsPanel(
            alerts, settings, [this] { settings.toggle(); }, &host);
        host.show();
    }
    void add(const QString &name, AlertType type)
    {
        models::ParticipantMeta meta;
        meta.displayName = name;
        alerts.add(models::alerts_event::AddAlert{meta, type});
    }
    // Each card as "name | event | time", top to bottom.
    QStringList cards() const
    {
        // findChildren gives no promise about screen order, so the cards are sorted by their y.
        // Hidden cards are included too, which lets a card still growing in be counted.
        QList<QWidget *> stacked = panel->findChildren<QWidget *>(u"alertCard"_s);
        std::ranges::stable_sort(stacked, {}, [](const QWidget *card) { return card->y(); });
        QStringList shown;
        for (QWidget *card : stacked) {
            // The label is used without a null check, so each card must hold labels under all
            // three names.
            const auto text = [card](const QString &name) {
                return card->findChild<ui::KitLabel *>(name)->text();
            };
            shown << text(u"alertName"_s) + u" | "_s + text(u"alertEvent"_s) + u" | "_s +
                         text(u"alertTime"_s);
        }
        return shown;
    }
    // isVisible also needs every parent to be on screen, so this answers true only while the host
    // and the panel are shown. A widget that does not exist counts as not shown.
    bool shown(const QString &name) const
    {
        auto *widget = panel->findChild<QWidget *>(name);
        return widget && widget->isVisible();
    }

    // The order of these members matters. They are destroyed from the last to the first, so host
    // takes the panel, its child, down while settings, alerts and the clock still exist.
    ManualClock clock;
    room::AlertsBloc alerts;
    SwitchedSettings settings;
    QWidget host;
    room::NotificationsPanel *panel = nullptr;
};

TEST_F(NotificationsPanelTest, SitsAboveTheControlBarAtTheBottomLeft)
{
    // The top edge is 800 - 116 - 532 = 152. After the host shrinks to 700 high it must be 52, so
    // the panel has to follow its parent's size while the left edge stays at 16.
    EXPECT_EQ(panel->geometry(), QRect(16, 800 - 116 - 532, 466, 532));
    host.resize(1000, 700);
    EXPECT_EQ(panel->pos(), QPoint(16, 700 - 116 - 532));
}

TEST_F(NotificationsPanelTest, NewestFirstWithTimesThatMoveOnWhileOpen)
{
    EXPECT_TRUE(shown(u"noAlerts"_s));
    EXPECT_EQ(panel->findChild<ui::KitLabel *>(u"noAlerts"_s)->text(), u"No notifications"_s);

    add(u"Ann"_s, AlertType::join);
    clock.advance(59s);
    add(u"Wes"_s, AlertType::joinWaitingRoom);
    add(u"Ann"_s, AlertType::raiseHand);
    clock.advance(2s);
    add(u"Bob"_s, AlertType::leave);
    EXPECT_FALSE(shown(u"noAlerts"_s));
    // Counted from the first alert, Ann joined at 0 s, Wes and Ann's hand came at 59 s and Bob
    // left at 61 s. Only the first is over a minute old now, and two entries with the same time
    // keep the later one on top.
    EXPECT_EQ(cards(), (QStringList{u"Bob | User left the meeting | Just now"_s,
                                    u"Ann | User raised his hand | Just now"_s,
                                    u"Wes | User joined the waiting room | Just now"_s,
                                    u"Ann | User joined the meeting | 1 minutes ago"_s}));
    grabToPng(*panel, u"notifications-panel-entries"_s);

    // Open, the texts follow the clock, each on the minute it changes.
    clock.advance(58s);
    // The clock stands at 119 s: Bob's entry is 58 s old and Ann's first one 119 s, both just
    // short of their next minute. Two seconds later they are 60 s and 121 s old, so both texts
    // change.
    EXPECT_TRUE(cards().front().endsWith(u"Just now"_s));
    EXPECT_EQ(cards().back(), u"Ann | User joined the meeting | 1 minutes ago"_s);
    clock.advance(2s);
    EXPECT_EQ(cards().front(), u"Bob | User left the meeting | 1 minutes ago"_s);
    EXPECT_EQ(cards().back(), u"Ann | User joined the meeting | 2 minutes ago"_s);
    clock.advance(2h);
    EXPECT_EQ(cards().front(), u"Bob | User left the meeting | 2 hours ago"_s);

    // Closed, nothing wakes it; opened again, it reads the clock at once.
    auto *times = panel->findChild<DelayTimer *>(u"alertTimes"_s);
    ASSERT_NE(times, nullptr);
    EXPECT_TRUE(times->isActive());
    panel->hide();
    EXPECT_FALSE(times->isActive());
    // Time passes with the timer stopped, so the text checked after show() can't come from a tick.
    // Ann's first entry is then 5 hours and about 2 minutes old, and whole hours are shown.
    clock.advance(3h);
    EXPECT_FALSE(times->isActive());
    panel->show();
    EXPECT_EQ(cards().back(), u"Ann | User joined the meeting | 5 hours ago"_s);
    EXPECT_TRUE(times->isActive());
}

TEST_F(NotificationsPanelTest, ANewEntryGrowsInAtTheTopAndTheOthersMoveDownClearOfIt)
{
    add(u"Ann"_s, AlertType::join);
    add(u"Bob"_s, AlertType::raiseHand);
    // Lets Ann's and Bob's cards finish their own entry, so that Cid's is the only one still
    // growing.
    clock.advance(200ms);
    add(u"Cid"_s, AlertType::leave);
    auto *list = panel->findChild<ui::AnimatedKeyedList *>(u"alertCards"_s);
    ASSERT_NE(list, nullptr);
    const auto cardOf = [this](const QString &name) -> QWidget * {
        for (QWidget *card : panel->findChildren<QWidget *>(u"alertCard"_s))
            if (card->findChild<ui::KitLabel *>(u"alertName"_s)->text() == name)
                return card;
        return nullptr;
    };
    QWidget *cid = cardOf(u"Cid"_s);
    ASSERT_NE(cid, nullptr);
    EXPECT_FALSE(cid->isVisible()) << "drawn growing, not yet itself";
    clock.advance(75ms);
    // Half way through the 150 ms the scale must lie strictly between 0 and 1. The item checked is
    // the last in displayedItems, though the new card ends up at the top of the list.
    EXPECT_GT(list->scaleOf(list->displayedItems().back().id), 0);
    EXPECT_LT(list->scaleOf(list->displayedItems().back().id), 1);
    clock.advance(75ms);
    EXPECT_TRUE(cid->isVisible());

    QWidget *bob = cardOf(u"Bob"_s);
    QWidget *ann = cardOf(u"Ann"_s);
    EXPECT_EQ(cid->y(), 0);
    // QRect::bottom() is the last row inside the rectangle, so the 1 is needed to reach the first
    // row below it before the spacing is added.
    EXPECT_EQ(bob->y(), cid->geometry().bottom() + 1 + room::AlertEntriesView::kSpacing);
    EXPECT_EQ(ann->y(), bob->geometry().bottom() + 1 + room::AlertEntriesView::kSpacing);
    for (QWidget *card : {cid, bob, ann})
        EXPECT_EQ(card->width(), list->width()) << "as wide as the list";
    grabToPng(*panel, u"notifications-panel-new-at-top"_s);
}

TEST_F(NotificationsPanelTest, TurnedOffTheReminderStandsAboveTheOldEntries)
{
    // Gives null for a hidden card as well as a missing one, so one comparison tells whether the
    // reminder is on screen. It looks the card up again each time, as it may change between steps.
    const auto reminder = [this] {
        auto *card = panel->findChild<QWidget *>(u"notificationsOff"_s);
        return card && card->isVisible() ? card : nullptr;
    };
    auto *toggle = panel->findChild<ui::AppSwitch *>(u"notificationsSwitch"_s);
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->value());

    // The click only runs the callback given to the panel. The switch turns over because settings
    // then publishes the new value.
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(settings.toggles, 1);
    EXPECT_FALSE(toggle->value()) << "the switch follows the setting";
    ASSERT_NE(reminder(), nullptr);
    EXPECT_FALSE(shown(u"noAlerts"_s));
    grabToPng(*panel, u"notifications-panel-off-empty"_s);

    // Alerts are still taken in while notifications are off. The reminder must stay, now above the
    // list and not in place of it.
    add(u"Ann"_s, AlertType::join);
    ASSERT_NE(reminder(), nullptr);
    EXPECT_TRUE(shown(u"alertEntries"_s));
    EXPECT_LT(reminder()->geometry().bottom(),
              panel->findChild<QWidget *>(u"alertEntries"_s)->mapTo(panel, QPoint(0, 0)).y());
    grabToPng(*panel, u"notifications-panel-off-entries"_s);

    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(settings.toggles, 2);
    EXPECT_EQ(reminder(), nullptr);
    // Turning notifications on again removes the reminder but keeps the entry that came in
    // meanwhile.
    EXPECT_EQ(cards().size(), 1);
}

TEST_F(NotificationsPanelTest, WhatComesInWhileOpenIsSeenAndNothingWhileClosed)
{
    panel->hide();
    add(u"Ann"_s, AlertType::join);
    EXPECT_FALSE(alerts.state().seen) << "closed, nobody has looked";
    panel->show();
    EXPECT_TRUE(alerts.state().seen) << "opening shows them";
    add(u"Bob"_s, AlertType::raiseHand);
    EXPECT_TRUE(alerts.state().seen) << "arrived while open";
    EXPECT_EQ(cards().size(), 2);
}

// The cards alone, fed lists by hand: one that goes shrinks away, and a swap that keeps the
// length waits for the next change of length.
TEST(AlertEntriesView, ALeavingCardShrinksAwayAndASwapWaitsForTheLength)
{
    ManualClock clock;
    clock.setWallTime(QDateTime::fromMSecsSinceEpoch(1'800'000'000'000, Qt::UTC));
    // The second argument is an age in milliseconds, taken off the wall time: a larger number
    // makes an older entry.
    const auto entry = [](const QString &name, qint64 at) {
        return models::AlertEntity{AlertType::join, 1'800'000'000'000 - at, name, {}};
    };
    room::AlertEntriesView view;
    view.resize(400, 500);
    view.show();
    auto *list = view.findChild<ui::AnimatedKeyedList *>(u"alertCards"_s);
    ASSERT_NE(list, nullptr);
    const auto names = [&] {
        QStringList shown;
        for (const auto &item : list->displayedItems())
            shown << list->itemWidget(item.id)->findChild<ui::KitLabel *>(u"alertName"_s)->text();
        return shown;
    };
    view.showAlerts({entry(u"Bob"_s, 1), entry(u"Ann"_s, 2)});
    clock.advance(200ms);
    EXPECT_EQ(names(), (QStringList{u"Bob"_s, u"Ann"_s}));

    // Bob is replaced by Cid but there are still two entries, so the old pair stays on display and
    // no third card is made.
    view.showAlerts({entry(u"Cid"_s, 0), entry(u"Ann"_s, 2)});
    EXPECT_EQ(names(), (QStringList{u"Bob"_s, u"Ann"_s})) << "the same length changes nothing";
    EXPECT_EQ(view.findChildren<QWidget *>(u"alertCard"_s).size(), 2);

    view.showAlerts({entry(u"Ann"_s, 2)});
    // QPointer turns null when the widget is destroyed, where a plain pointer would dangle. It
    // must be taken now, while the leaving card is still the front item.
    QPointer<QWidget> bob = list->itemWidget(list->displayedItems().front().id);
    clock.advance(75ms);
    ASSERT_FALSE(bob.isNull());
    EXPECT_FALSE(bob->isVisible()) << "drawn shrinking";
    EXPECT_GT(list->scaleOf(list->displayedItems().front().id), 0);
    // Together with the 75 ms before, 175 ms have passed and the shrinking is over; settle() then
    // runs before the card is expected to be gone.
    clock.advance(100ms);
    ManualClock::settle();
    EXPECT_TRUE(bob.isNull()) << "deleted once it has gone";
    EXPECT_EQ(names(), QStringList{u"Ann"_s});
}

} // namespace
} // namespace kelvara::testing
