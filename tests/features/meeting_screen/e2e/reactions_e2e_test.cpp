// A peer's reaction over the real media server: it rises over the stage under the peer's name,
// and a payload we cannot read shows nothing.
#include "features/meeting_screen/e2e/meeting_page_e2e_fixture.h"

#include "features/meeting_screen/ui/reactions/floating_reaction.h"
#include "features/meeting_screen/ui/reactions/reactions_overlay.h"

#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

class ReactionsE2e : public MeetingPageE2eFixture {};

TEST_F(ReactionsE2e, APeersReactionRisesUnderItsSendersName)
{
    ASSERT_NO_FATAL_FAILURE(join());
    RtcNodePeer &anna = addPeer(u"peer-anna"_s, u"Анна"_s, false, true);
    ASSERT_FALSE(HasFatalFailure());
    auto *overlay = find<room::ReactionsOverlay>(u"reactionsOverlay"_s);
    ASSERT_NE(overlay, nullptr);
    const auto send = [&](const QByteArray &payload) {
        return anna
            .call(u"sendData"_s,
                  {{u"payload"_s, QString::fromUtf8(payload)}, {u"topic"_s, u"roomReaction"_s}})
            .has_value();
    };

    const QJsonObject heart{{u"displayName"_s, u"Анна"_s},
                            {u"reactionType"_s, u"REACTION_TYPE_HEART"_s},
                            {u"xPos"_s, 0.25}};
    // The peer's first data may go before its path to the server is up: it sends again until
    // the heart is seen (the same message twice shows once).
    bool seen = false;
    for (int attempt = 0; attempt < 15 && !seen; ++attempt) {
        ASSERT_TRUE(send("not json"));
        ASSERT_TRUE(send(QJsonDocument(heart).toJson(QJsonDocument::Compact)));
        seen = QTest::qWaitFor([&] { return !overlay->shown().isEmpty(); }, 1000);
    }
    ASSERT_TRUE(seen);
    const auto shown = overlay->shown();
    ASSERT_EQ(shown.size(), 1) << "the unreadable one shows nothing";
    const room::FloatingReaction *reaction = shown.front();
    EXPECT_EQ(reaction->reaction().displayName, u"Анна"_s);
    EXPECT_EQ(reaction->reaction().reactionType, models::ReactionType::heart);
    EXPECT_EQ(reaction->geometry().x(), overlay->width() / 2 / 4) << "a quarter of half the width";
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_TRUE(overlay->rect().contains(reaction->geometry()));
    EXPECT_FALSE(reaction->picture().isNull());
}

} // namespace
} // namespace kelvara::testing
