// 500 participants grouped into 10 breakout rooms by the rooms' grouping (the one the meeting
// state and the breakout-room holder share) against one pass over a hash map from room id to
// room, taking turns, median of RUNS (default 15, at least 10).
#include "features/meeting_session/domain/session_rooms.h"
#include "support/bench_timing.h"

#include <QElapsedTimer>
#include <QHash>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace kelvara;

namespace {

constexpr int kParticipants = 500;
constexpr int kRooms = 10;
constexpr int kRepeats = 200; // groupings per timed run

struct Meeting {
    QList<models::SessionRoomEntity> rooms;
    QList<models::ParticipantWithMeta> people;
};

// Most inside a room, every tenth only invited and every seventh in none.
Meeting makeMeeting()
{
    Meeting meeting;
    for (int r = 0; r < kRooms; ++r)
        meeting.rooms.append(
            {u"room-main-sub-%1"_s.arg(r + 1), u"Room %1"_s.arg(r + 1), {}, false});
    for (int i = 0; i < kParticipants; ++i) {
        auto participant = std::make_shared<platform::media::Participant>();
        participant->sid = u"PA_%1"_s.arg(i);
        participant->identity = u"user-%1"_s.arg(i);
        models::ParticipantMeta meta;
        meta.displayName = u"Participant %1"_s.arg(i);
        meta.subRoomId = i % 7 == 0 ? QString() : meeting.rooms[i % kRooms].id;
        meta.invitedToSubRoom = i % 10 == 3;
        meeting.people.append({models::MediaParticipant(participant), meta});
    }
    return meeting;
}

// The same result with one hash lookup per participant.
room::SessionRoomGroups groupByHashMap(QList<models::SessionRoomEntity> rooms,
                                       const QList<models::ParticipantWithMeta> &people)
{
    room::SessionRoomGroups groups{std::move(rooms), {}};
    QHash<QString, qsizetype> indexById;
    for (qsizetype i = 0; i < groups.rooms.size(); ++i) {
        groups.rooms[i].participants.clear();
        indexById.insert(groups.rooms[i].id, i);
    }
    for (const auto &p : people) {
        const auto &m = p.participantMeta;
        const auto found = m.subRoomId.isEmpty() || m.invitedToSubRoom
                               ? indexById.cend()
                               : indexById.constFind(m.subRoomId);
        if (found != indexById.cend())
            groups.rooms[*found].participants.append(p);
        else
            groups.outside.append(p);
    }
    return groups;
}

template <class F> double timeRun(F group)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kRepeats; ++i) {
        const auto groups = group();
        if (groups.outside.isEmpty())
            std::abort(); // keeps the work observable
    }
    return double(timer.nsecsElapsed()) / 1e3 / kRepeats;
}

using kelvara::bench::median;

} // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::max(10, QString::fromLocal8Bit(argv[1]).toInt()) : 15;
    const Meeting meeting = makeMeeting();
    const auto ours = [&] { return room::groupBySessionRoom(meeting.rooms, meeting.people); };
    const auto hashed = [&] { return groupByHashMap(meeting.rooms, meeting.people); };
    if (ours().outside.size() != hashed().outside.size())
        std::abort();

    std::vector<double> grouping, hashMap;
    for (int run = 0; run < runs; ++run) {
        grouping.push_back(timeRun(ours));
        hashMap.push_back(timeRun(hashed));
    }
    const double g = median(grouping), h = median(hashMap);
    std::printf("%-14s %-6s %12s %12s %8s\n", "participants", "rooms", "grouping us", "hash map us",
                "ratio");
    std::printf("%-14d %-6d %12.2f %12.2f %8.2f\n", kParticipants, kRooms, g, h, g / h);
    return 0;
}
