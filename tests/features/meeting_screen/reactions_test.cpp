/*
 * Checks how reactions float over the meeting stage and how the menu sends them. Reactions enter
 * the overlay as received or as the user's own; the settings and meeting holders decide which are
 * shown and whether they animate. A hand-moved clock drives flights, fading and clearing, so the
 * times are exact and no test sleeps. Reactions stay listed oldest first until four seconds pass
 * without a new one, and the cap drops or reuses the oldest.
 */
#include "features/meeting_screen/ui/reactions/floating_reaction.h"
#include "features/meeting_screen/ui/reactions/reactions_menu.h"
#include "features/meeting_screen/ui/reactions/reactions_overlay.h"
#include "features/meeting_session/domain/reaction_assets.h"
#include "models/records/uuid.h"
#include "support/manual_clock.h"
#include "ui_kit/controls/animation/lottie_view.h"

#include <QEnterEvent>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace kelvara {
namespace {

using models::ReactionType;
using models::RoomReactionEntity;
using room::reactionAnimationAsset;
using room::reactionImageAsset;
using testing::ManualClock;

TEST(ReactionPayload, EveryReactionHasItsShippedAssets)
{
    // Walks the enum's own members, so a reaction added without its animation or picture fails
    // here by name. The value none stands for no reaction and has no assets.
    for (const auto &member : values::enumWireMembers<ReactionType>()) {
        if (member.value == ReactionType::none)
            continue;
        ui::LottieView animation(reactionAnimationAsset(member.value), 64);
        EXPECT_TRUE(animation.isValid()) << member.name;
        EXPECT_FALSE(QPixmap(u":/"_s + reactionImageAsset(member.value)).isNull()) << member.name;
    }
    EXPECT_EQ(reactionImageAsset(ReactionType::like), u"assets/reactions/LIke.png"_s);
    EXPECT_EQ(reactionAnimationAsset(ReactionType::like), u"assets/lottie/reactions/Like.json"_s);
    EXPECT_TRUE(reactionImageAsset(ReactionType::none).isEmpty());
}

class Settings final : public core::AppConfigHolder {
public:
    Settings()
        : StateHolder(core::AppConfigState{})
    {
    }
    // Edits a copy of the current state and publishes it whole, so earlier changes persist: a test
    // that turns one switch off must turn it on again itself.
    void change(const std::function<void(core::AppConfigState &)> &edit)
    {
        auto next = state();
        edit(next);
        publish(next);
    }
};

class Meeting final : public room::MeetingRoomHolder {
public:
    Meeting()
        : StateHolder(models::RoomNewState{})
    {
    }
    void setOnTheGo(bool on)
    {
        auto next = state();
        next.view.onTheGoEnabled = on;
        publish(next);
    }
};

// Gives each reaction a new id. The x is a fraction, not pixels: the overlay spreads 0 to 1 over
// half its width.
RoomReactionEntity reactionOf(const QString &name, double x, ReactionType type = ReactionType::clap)
{
    return {models::newUuidV4(), name, type, x};
}

class ReactionsOverlayTest : public ::testing::Test {
protected:
    // The size fixes the numbers in the tests: x 0.25 lands at 0.25 * 400 = 100 px, and a full
    // rise is 300 px, half the height.
    ReactionsOverlayTest() { overlay.resize(800, 600); }

    [[nodiscard]] QStringList shownNames() const
    {
        QStringList names;
        for (const auto *reaction : overlay.shown())
            names << reaction->reaction().displayName;
        return names;
    }

    ManualClock clock;
    // Both holders come before the overlay, which takes them by reference and so must be destroyed
    // first.
    Settings settings;
    Meeting meeting;
    room::ReactionsOverlay overlay{meeting, settings};
};

TEST_F(ReactionsOverlayTest, OneReactionASecondStaysUntilFourSecondsAfterTheLast)
{
    for (int i = 0; i < 10; ++i) {
        overlay.showReceived(reactionOf(u"Peer"_s, i / 10.0));
        clock.advance(1s);
    }
    ASSERT_EQ(overlay.shown().size(), 10) << "each new one keeps the earlier ones up";
    // The last reaction came at 9 s and the loop ended at 10 s. This step reaches 3.9 s after it,
    // the next one 4.1 s. The first reaction is then over 13 s old, so age alone doesn't remove
    // one.
    clock.advance(2900ms);
    EXPECT_EQ(overlay.shown().size(), 10);
    clock.advance(200ms);
    EXPECT_TRUE(overlay.shown().isEmpty());
    EXPECT_TRUE(overlay.findChildren<room::FloatingReaction *>().isEmpty());
}

TEST_F(ReactionsOverlayTest, TheRainSwitchHidesOnlyOthersAndOnTheGoHidesPeers)
{
    settings.change([](core::AppConfigState &s) { s.isReactionsRainVisible = false; });
    // Dropped, not held back: turning the switch on again later doesn't bring it up. The user's
    // own reaction ignores the switch and is shown as "You", whatever name it carries.
    overlay.showReceived(reactionOf(u"Peer"_s, 0.1));
    overlay.showOwn(reactionOf(u"Ann"_s, 0.2, ReactionType::heart));
    ASSERT_EQ(shownNames(), QStringList{u"You"_s});
    const auto *own = overlay.shown().front();
    EXPECT_EQ(own->reaction().reactionType, ReactionType::heart);
    EXPECT_EQ(own->reaction().xPos, 0.2);

    settings.change([](core::AppConfigState &s) { s.isReactionsRainVisible = true; });
    overlay.showReceived(reactionOf(u"Peer"_s, 0.3));
    // Affects new arrivals only. The peer already flying stays, "Other" is refused, and the user's
    // own still appears, giving You, Peer, You.
    meeting.setOnTheGo(true);
    overlay.showReceived(reactionOf(u"Other"_s, 0.4));
    overlay.showOwn(reactionOf(u"Ann"_s, 0.5));
    EXPECT_EQ(shownNames(), (QStringList{u"You"_s, u"Peer"_s, u"You"_s}));
}

TEST_F(ReactionsOverlayTest, ARepeatedMessageShowsOnceAndTwoRealOnesBoth)
{
    const auto like = reactionOf(u"Peer"_s, 0.5, ReactionType::like);
    overlay.showReceived(like);
    // A new id but the same name, type and position counts as the same message, so the id can't be
    // what decides. The next one differs in position alone and is shown.
    overlay.showReceived({models::newUuidV4(), like.displayName, like.reactionType, like.xPos});
    overlay.showReceived(reactionOf(u"Peer"_s, 0.6, ReactionType::like));
    EXPECT_EQ(overlay.shown().size(), 2);
}

TEST_F(ReactionsOverlayTest, ASteadyStreamIsCappedOldestFirst)
{
    // 200 a second for 10 s.
    QString firstShown;
    for (int i = 0; i < 2000; ++i) {
        overlay.showReceived(reactionOf(QString::number(i), (i % 100) / 100.0));
        // 40 reactions per 200 ms step make 200 a second. The pauses never come near four seconds,
        // so the cap alone keeps the number down.
        if (i % 40 == 0)
            clock.advance(200ms);
        ASSERT_LE(overlay.shown().size(), room::ReactionsOverlay::kMaxShown);
    }
    const QStringList names = shownNames();
    ASSERT_EQ(names.size(), room::ReactionsOverlay::kMaxShown);
    EXPECT_EQ(names.back(), u"1999"_s);
    // Names are running numbers, so the survivors must be the last kMaxShown of them, ending at
    // 1999.
    EXPECT_EQ(names.front(), QString::number(2000 - room::ReactionsOverlay::kMaxShown));
    EXPECT_EQ(overlay.findChildren<room::FloatingReaction *>().size(),
              room::ReactionsOverlay::kMaxShown)
        << "the ones let go are gone";
}

TEST_F(ReactionsOverlayTest, TheNewestPastTheCapFliesAnewInTheOldestsPlaceOnTop)
{
    for (int i = 0; i < room::ReactionsOverlay::kMaxShown; ++i)
        overlay.showReceived(reactionOf(QString::number(i), 0.1));
    // Lets the oldest fade in fully, so that the zero opacity below can only come from a restart.
    clock.advance(1s);
    auto *oldest = overlay.shown().front();
    ASSERT_EQ(oldest->opacity(), 1);

    overlay.showReceived(reactionOf(u"new"_s, 0.5, ReactionType::heart));
    ASSERT_EQ(overlay.shown().back(), oldest) << "its widget is reused";
    EXPECT_EQ(oldest->reaction().reactionType, ReactionType::heart);
    EXPECT_EQ(oldest->opacity(), 0);
    EXPECT_EQ(oldest->risen(), 0);
    EXPECT_EQ(oldest->geometry().x(), 200);
    // QRect::bottom() is the last row inside, so 599 in a 600 px overlay means it sits flush with
    // the lower edge.
    EXPECT_EQ(oldest->geometry().bottom(), overlay.height() - 1);
    EXPECT_EQ(overlay.shown().back(), oldest) << "drawn over the older ones";
    clock.advance(1s);
    EXPECT_EQ(oldest->opacity(), 1);
    EXPECT_GT(oldest->risen(), 100) << "a whole flight again";
}

TEST_F(ReactionsOverlayTest, AReactionRisesFadesAndPlaysOnlyWithAnimationsOn)
{
    overlay.showOwn(reactionOf(u"Ann"_s, 0.5));
    // Switched off after the first reaction and before the second. The first keeps playing, so the
    // setting counts at the moment a reaction is shown.
    settings.change([](core::AppConfigState &s) { s.isAnimatedReactionsEnabled = false; });
    overlay.showReceived(reactionOf(u"Peer"_s, 0.25));
    ASSERT_EQ(overlay.shown().size(), 2);
    // The overlay deletes them when it clears: watch them, don't keep bare pointers.
    const QPointer<room::FloatingReaction> playing = overlay.shown()[0];
    const QPointer<room::FloatingReaction> still = overlay.shown()[1];
    EXPECT_TRUE(overlay.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(still->geometry().x(), 100) << "a quarter of half the width";
    EXPECT_EQ(still->opacity(), 0);
    EXPECT_EQ(still->boxSize(), room::FloatingReaction::kSmallBox);

    const QImage playingAtStart = playing->picture();
    const QImage stillAtStart = still->picture();
    const int bottomAtStart = still->geometry().bottom();
    clock.advance(1s);
    EXPECT_EQ(still->opacity(), 1);
    // At an even pace one second of a four-second flight would give 300 / 4 = 75 px.
    EXPECT_GT(still->risen(), 100) << "beyond a third of its 300 px: the curve is front-loaded";
    EXPECT_LT(still->risen(), 150);
    // The box grows during the flight, so its height is measured at the bottom edge, which moves
    // by the risen distance cut to whole pixels.
    EXPECT_EQ(still->geometry().bottom(), bottomAtStart - int(still->risen()));
    EXPECT_GT(still->boxSize(), room::FloatingReaction::kSmallBox);
    EXPECT_NE(playing->picture(), playingAtStart) << "its animation plays";
    EXPECT_EQ(still->picture(), stillAtStart) << "its picture stands still";
    // Renders the children onto a transparent image and looks for one pixel that isn't fully
    // clear, which proves drawing without depending on the picture's colours.
    const auto painted = [&](QRect area) {
        QImage drawn(overlay.size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        overlay.render(&drawn, {}, {}, QWidget::DrawChildren); // no window background
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qAlpha(drawn.pixel(x, y)) > 0)
                    return true;
        return false;
    };
    EXPECT_TRUE(painted(still->geometry())) << "the overlay draws it where it is";
    EXPECT_FALSE(painted(QRect(0, 0, 800, 100))) << "and nothing where none is";

    // 3.99 s: the end of its flight, nearly faded, still shown.
    clock.advance(2990ms);
    ASSERT_FALSE(still.isNull());
    EXPECT_LT(still->opacity(), 0.1);
    EXPECT_EQ(still->geometry().x(), 100) << "it rises straight up";
    EXPECT_EQ(overlay.shown(), (QList<room::FloatingReaction *>{playing, still}));

    // 4 s after the last one came the overlay lets both go and draws nothing.
    clock.advance(20ms);
    // The guarded pointers turn null, so the widgets are really deleted, not just hidden or taken
    // off the list. This is 4.01 s after both came.
    EXPECT_TRUE(still.isNull());
    EXPECT_TRUE(playing.isNull());
    EXPECT_TRUE(overlay.shown().isEmpty());
    EXPECT_FALSE(painted(overlay.rect()));
}

TEST(ReactionsMenu, HoverLiftsAReactionAndAClickSendsIt)
{
    ManualClock clock;
    QList<ReactionType> sent;
    room::ReactionsMenu menu([&](ReactionType type) { sent << type; });
    menu.show();
    auto *like = menu.findChild<QWidget *>(u"reactionButton_like"_s);
    auto *fire = menu.findChild<QWidget *>(u"reactionButton_fire"_s);
    ASSERT_NE(like, nullptr);
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(menu.findChildren<QWidget *>(QRegularExpression(u"^reactionButton_"_s)).size(), 9);

    const QPointF centre = QRectF(like->rect()).center();
    // No real pointer moves here, so the hover is sent by hand, with the button's centre in local
    // and in global coordinates.
    QEnterEvent enter(centre, centre, like->mapToGlobal(centre));
    QApplication::sendEvent(like, &enter);
    EXPECT_EQ(menu.selected(), ReactionType::like);
    // Lets the lift finish before its picture is taken; the same pause after leaving lets it
    // settle, so the two pictures compare resting states.
    clock.advance(300ms);
    const QImage lifted = like->grab().toImage();
    // The hover has already selected this button, so a single click sends. An unselected one needs
    // two, as the last steps show.
    QTest::mouseClick(like, Qt::LeftButton);
    EXPECT_EQ(sent, QList{ReactionType::like});

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(like, &leave);
    EXPECT_EQ(menu.selected(), ReactionType::none);
    clock.advance(300ms);
    EXPECT_NE(like->grab().toImage(), lifted) << "it settles back";

    // A tap where nothing hovered first: the first lifts, the second sends.
    QTest::mouseClick(fire, Qt::LeftButton);
    EXPECT_EQ(menu.selected(), ReactionType::fire);
    EXPECT_EQ(sent.size(), 1);
    QTest::mouseClick(fire, Qt::LeftButton);
    EXPECT_EQ(sent, (QList{ReactionType::like, ReactionType::fire}));
}

} // namespace
} // namespace kelvara
