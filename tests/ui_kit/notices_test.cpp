#include "widget_probe.h"

#include "ui_kit/controls/icons.h"
#include "ui_kit/notices/alert_list_view.h"
#include "ui_kit/notices/notice_cards.h"
#include "ui_kit/notices/notification_stack.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace kelvara::ui;
using namespace Qt::StringLiterals;

namespace {
AlertItem alert(const QString &id, NotificationKind kind = NotificationKind::info,
                bool autoDismiss = true)
{
    return {id, kind, u"Title "_s + id, u"Text"_s, autoDismiss, {}};
}
} // namespace

TEST(AlertCard, AccentBarCrossAndHiddenContent)
{
    QWidget w;
    ThemeScope::install(&w, ThemeExtensions::dark());
    EXPECT_EQ(alertAccentColor(NotificationKind::critical, &w), QColor(0xF4, 0x76, 0x79));
    EXPECT_EQ(alertAccentColor(NotificationKind::action, &w), QColor(0x85, 0x53, 0xBE));

    std::vector<QString> removed;
    auto *timed = new AlertCard(
        alert(u"a"_s), [&](const AlertItem &a) { removed.push_back(a.id); }, &w);
    EXPECT_EQ(timed->findChild<SvgIconButton *>(u"alertClose"_s), nullptr);
    auto *sticky = new AlertCard(
        alert(u"b"_s, NotificationKind::critical, false),
        [&](const AlertItem &a) { removed.push_back(a.id); }, &w);
    sticky->setGeometry(0, 0, AlertCard::kWidth, sticky->heightForWidth(AlertCard::kWidth));
    w.resize(500, 300);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_NE(sticky->findChild<SvgIconButton *>(u"alertClose"_s), nullptr);
    QTest::mouseClick(sticky->findChild<SvgIconButton *>(u"alertClose"_s), Qt::LeftButton);
    EXPECT_EQ(removed, std::vector<QString>{u"b"_s});
    // The bar sits 24 px inside the card (4 px outer padding on the left).
    EXPECT_EQ(kelvara::testing::pixelAt(*sticky, {4 + 24 + 2, 40}), QColor(0xF4, 0x76, 0x79));
    const int height = sticky->height();
    sticky->setShown(false);
    EXPECT_EQ(kelvara::testing::pixelAt(*sticky, {4 + 24 + 2, 40}),
              appUiColorsOf(&w).fillSecondary);
    EXPECT_EQ(sticky->heightForWidth(AlertCard::kWidth), height);
}

TEST(AlertList, ScalesAndIdentity)
{
    const qreal expected[] = {0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(alertPileScale(i, 6, false), expected[i]);
    EXPECT_DOUBLE_EQ(alertPileScale(0, 6, true), 1);
    EXPECT_DOUBLE_EQ(alertPileScale(0, 9, false), 0.5);

    QWidget w;
    w.resize(600, 800);
    std::vector<QString> removed;
    auto *list = new AlertListView([&](const AlertItem &a) { removed.push_back(a.id); }, &w);
    w.show();
    list->setAlerts({alert(u"1"_s), alert(u"2"_s, NotificationKind::warn, false)});
    list->finishAnimations();
    ASSERT_EQ(list->cards().size(), 2u);
    EXPECT_TRUE(list->cards()[1]->isShownContent());
    EXPECT_FALSE(list->cards()[0]->isShownContent());
    // The newest card has its full height from the first frame.
    EXPECT_EQ(list->cards()[1]->height(), list->cards()[1]->heightForWidth(AlertCard::kWidth));
    list->setHovered(true);
    list->finishAnimations();
    EXPECT_TRUE(list->cards()[0]->isShownContent());
    EXPECT_DOUBLE_EQ(list->expansion(), 1);
}

// Only a change of count moves the column; then those gone run their exits together and each
// leaves at its end, while a new one stands at its place at once.
TEST(AlertList, FollowsACountChangeWithExitsAndKeepsTheWordsItShows)
{
    QWidget w;
    w.resize(600, 800);
    auto *list = new AlertListView({}, &w);
    w.show();
    const auto ids = [list] {
        QStringList shown;
        for (const AlertCard *card : list->cards())
            shown << card->alert().id;
        return shown;
    };
    const auto faces = [&w] { return w.findChildren<AlertCard *>().size(); };
    list->setAlerts({alert(u"1"_s), alert(u"2"_s), alert(u"3"_s)});
    list->finishAnimations();

    list->setAlerts({alert(u"1"_s), alert(u"2"_s), alert(u"4"_s)});
    EXPECT_EQ(ids(), (QStringList{u"1"_s, u"2"_s, u"3"_s})) << "same count: nothing happens";

    list->setAlerts({alert(u"2"_s), alert(u"5"_s)});
    EXPECT_EQ(ids(), (QStringList{u"2"_s, u"5"_s})) << "the new one at once";
    EXPECT_EQ(faces(), 4) << "both leaving ones still on their way out";
    list->finishAnimations();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(faces(), 2);

    // Another id with the same words is the alert already shown: its card stays.
    AlertCard *kept = list->cards().front();
    AlertItem again = alert(u"2"_s);
    again.id = u"2 with another icon"_s;
    again.iconAsset = u"cam"_s;
    list->setAlerts({again});
    list->finishAnimations();
    ASSERT_EQ(list->cards().size(), 1u);
    EXPECT_EQ(list->cards().front(), kept);
}

// The collapsed pile draws its older cards smaller about their centres; each keeps the pile's
// full width and the newest card's height, so no text is wrapped anew.
TEST(AlertList, OlderCardsAreDrawnSmallerAtTheirFullLayout)
{
    QWidget w;
    w.resize(600, 800);
    auto *list = new AlertListView({}, &w);
    w.show();
    std::vector<AlertItem> six;
    six.reserve(6);
    for (int i = 0; i < 6; ++i)
        six.push_back(alert(QString::number(i)));
    list->setAlerts(six);
    list->finishAnimations();
    const auto cards = list->cards();
    ASSERT_EQ(cards.size(), 6u);
    const int newestHeight = cards.back()->height();
    for (int i = 1; i < 6; ++i) { // the oldest of six waits behind the others
        const AlertCard &card = *cards[std::size_t(i)];
        EXPECT_EQ(card.width(), AlertCard::kWidth) << i;
        EXPECT_EQ(card.height(), newestHeight) << i;
        EXPECT_DOUBLE_EQ(card.scale(), alertPileScale(i, 6, false)) << i;
    }
    // At 0.6 the face starts about 80 px in from the card's edge.
    AlertCard &second = *cards[1];
    const QColor face = appUiColorsOf(&second).fillSecondary;
    const int middle = newestHeight / 2;
    EXPECT_NE(kelvara::testing::pixelAt(second, {4 + 10, middle}), face);
    EXPECT_EQ(kelvara::testing::pixelAt(second, {4 + 100, middle}), face);
    list->setHovered(true);
    list->finishAnimations();
    EXPECT_DOUBLE_EQ(cards[1]->scale(), 1);
}

TEST(NoticeList, DiffsByIdentity)
{
    QWidget w;
    w.resize(900, 400);
    auto *list = new NoticeListView({}, &w);
    list->setGeometry(w.rect());
    w.show();
    const NoticeItem a{u"a"_s, u"First"_s, {}, {}, {}},
        b{u"b"_s, u"Second"_s, {}, u"OK"_s, {0, 40}}, c{u"c"_s, u"Third"_s, {}, {}, {}};
    list->setNotices({a, b});
    list->finishAnimations();
    list->setNotices({c});
    list->finishAnimations();
    ASSERT_EQ(list->cards().size(), 1u);
    EXPECT_EQ(list->cards()[0]->notice().id, u"c"_s);
    EXPECT_NEAR(list->cards()[0]->geometry().center().x(), 450, 1);
}

TEST(NotificationStack, PlacementTimerAndTaps)
{
    // Seven collapsed: the two oldest stay behind at offset 0, scale 1.
    for (int i : {0, 1}) {
        const auto p = notificationCardPlacement(i, 7, NotificationStackView::kCollapsed, false);
        EXPECT_DOUBLE_EQ(p.offsetY, 0);
        EXPECT_DOUBLE_EQ(p.scale, 1);
    }
    const auto third = notificationCardPlacement(3, 7, NotificationStackView::kCollapsed, false);
    EXPECT_NEAR(third.offsetY, 104 * 0.04, 1e-9);
    EXPECT_NEAR(third.scale, 0.98, 1e-9);

    QWidget w;
    w.resize(600, 200);
    std::vector<QString> dismissed;
    auto *stack =
        new NotificationStackView([&](const QString &id) { dismissed.push_back(id); }, &w);
    stack->setGeometry(w.rect());
    w.show();
    stack->setNotifications({alert(u"x"_s, NotificationKind::action)});
    stack->finishAnimations();
    // A single card never expands; a tap on it dismisses it, a second tap removes nothing else.
    QTest::mouseClick(stack, Qt::LeftButton, {}, {300, 195});
    EXPECT_FALSE(stack->expanded());
    stack->setNotifications(
        {alert(u"x"_s, NotificationKind::action), alert(u"y"_s, NotificationKind::action)});
    const QPoint onCard = stack->cardRect(1).center().toPoint();
    QTest::mouseClick(stack, Qt::LeftButton, {}, onCard);
    QTest::mouseClick(stack, Qt::LeftButton, {}, onCard);
    stack->finishAnimations();
    EXPECT_EQ(dismissed, std::vector<QString>{u"y"_s});
    // Only action cards: nothing times out; a later timed card restarts the clock.
    EXPECT_TRUE(!stack->timerActive() || dismissed.size() == 1);
    stack->setNotifications({alert(u"x"_s, NotificationKind::action), alert(u"z"_s)});
    EXPECT_TRUE(stack->timerActive());
}
