// The seeded meeting that the participants screens are tested in puts everyone where the
// holder's lists expect them, as the backend and the media server see it too.
#include "features/participants/seeded_meeting_fixture.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

namespace seed = backend::seed;

QStringList namesOf(const QList<models::ParticipantWithMeta> &list)
{
    QStringList names;
    for (const auto &entry : list)
        names << entry.participantMeta.displayName;
    return names;
}

class SeededMeetingTest : public SeededMeetingFixture {};

TEST_F(SeededMeetingTest, PutsEachPersonInTheirList)
{
    // The options left out keep their defaults, so the viewer is a moderator here as well.
    joinSeeded({.ownerPeer = true});
    // Assertions that fail inside joinSeeded() end only that function; this stops the test before
    // it reads lists that were never filled.
    ASSERT_FALSE(HasFatalFailure());
    const auto &lists = meeting().state();
    EXPECT_TRUE(namesOf(lists.lists.moderatorsParticipantsListTile).contains(u"Marta Lind"_s));
    EXPECT_TRUE(namesOf(lists.lists.moderatorsParticipantsListTile).contains(u"Alice"_s));
    EXPECT_EQ(namesOf(lists.lists.guestParticipantsList), QStringList{u"Gus"_s});
    EXPECT_FALSE(namesOf(lists.lists.activeParticipantsListTile).contains(u"Иван Петров"_s))
        << "a raised hand has its own list";

    // The two who wait are checked as well: they are connected to the media server although the
    // room hasn't admitted them.
    for (const char *identity : {seeded::moderatorId, seeded::handId, seeded::guestId,
                                 seeded::waitingIds[0], seeded::waitingIds[1], seed::aliceId})
        EXPECT_FALSE(serverParticipant(QString::fromLatin1(identity)).isEmpty()) << identity;
    // room refers into the shared state, so the lock stays until the end of the test.
    std::lock_guard lock(state().mutex);
    const auto &room = state().rooms[kRoom];
    // Set equality also proves that nobody else asked to join, the viewer included.
    EXPECT_EQ(room.joinRequests,
              (std::set<std::string>{seeded::waitingIds[0], seeded::waitingIds[1]}));
    EXPECT_EQ(room.banned, std::set<std::string>{seeded::bannedId});
    EXPECT_TRUE(room.raisedHands.contains(seeded::handId));
}

TEST_F(SeededMeetingTest, AViewerWithoutRightsStillComesInPastTheWaitingRoom)
{
    // Without the rights joinSeeded() skips its wait for a moderator; what lets the viewer in is
    // the admitted set filled by seedRoom().
    joinSeeded({.viewerIsModerator = false});
    ASSERT_FALSE(HasFatalFailure());
    std::lock_guard lock(state().mutex);
    EXPECT_FALSE(state().rooms[kRoom].joinRequests.contains(seed::bobId));
}

} // namespace
} // namespace kelvara::testing
