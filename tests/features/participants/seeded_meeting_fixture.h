#pragma once

#include "features/meeting_screen/e2e/meeting_page_e2e_fixture.h"

#include "kelvara/v1/common.pb.h"

#include <QStringList>

namespace kelvara::testing {

// Who the seeded meeting holds; each id is also the person's identity at the media server.
namespace seeded {
inline constexpr const char *moderatorId = "user-marta"; // "Marta Lind", a moderator
inline constexpr const char *handId = "user-ivan";  // "Иван Петров", a speaker, hand up
inline constexpr const char *guestId = "guest-gus"; // "Gus", a guest, a listener
inline constexpr const char *waitingIds[] = {"user-wanda",
                                             "user-walter"}; // "Wanda Weiss", "Walter Wolf"
inline constexpr const char *bannedId = "user-boris";        // "Boris Banner", only on the ban list
} // namespace seeded

struct SeededMeetingOptions {
    v1::RoomType roomType = v1::ROOM_TYPE_ALL_ON_SCREEN;
    bool broadcastEnabled = false;
    bool viewerIsModerator = true; // Bob, who joins through the screens, has moderator rights
    bool ownerPeer = false;        // Alice, the owner, is in the room too (first of the peers)
};

// The meeting page in the seeded free room with a waiting room: Bob joins through the
// pre-join screen, then Node peers come in over tokens the backend issued: a moderator, a
// speaker with a raised hand and a guest listener, in that order, then two people who wait.
// One more person is on the room's ban list.
class SeededMeetingFixture : public MeetingPageE2eFixture {
protected:
    // Seeds, joins and brings the peers in; returns once the page's holder lists them all
    // with their names, the raised hand and the two waiting.
    void joinSeeded(const SeededMeetingOptions &options = {});

    // The steps of joinSeeded, for a test that does something in between: the backend's
    // state (before join()), then the peers (after it).
    void seedRoom(const SeededMeetingOptions &options = {});
    void connectSeededPeers();

    // The peer of that seeded identity (also seed::aliceId with ownerPeer).
    [[nodiscard]] RtcNodePeer &seededPeer(const char *identity);
    // The display names, in the order the peers came in.
    [[nodiscard]] static QStringList seededActiveNames();
    [[nodiscard]] static QStringList seededWaitingNames();
    [[nodiscard]] static QString seededBannedName();
    // A call context carrying that seeded person's bearer token (Alice: asAlice()).
    [[nodiscard]] static std::unique_ptr<grpc::ClientContext> asSeeded(const char *identity);

private:
    RtcNodePeer &userPeer(const char *identity);

    SeededMeetingOptions m_options;
    std::map<std::string, RtcNodePeer *> m_byIdentity;
};

} // namespace kelvara::testing
