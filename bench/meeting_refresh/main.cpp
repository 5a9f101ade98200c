// Joins with metadata updates replayed through the meeting holder against an incremental model
// of the same lists (one decode per participant connection and text, lists updated in place),
// taking turns, median of RUNS (default 11) for 10, 50 and 150 participants.
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/domain/wire/room_codec.h"
#include "features/meeting_session/meeting_room_use_cases.h"
#include "features/meeting_session/state/meeting_room_bloc.h"
#include "protocol/backend/grpc/grpc_channel_clients.h"
#include "protocol/backend/grpc/grpc_server_error_mapper.h"
#include "protocol/backend/room/grpc_room_repository.h"
#include "protocol/event_log/event_log_sink.h"
#include "protocol/grpc/session_authority.h"
#include "support/bench_timing.h"
#include "support_media/in_process_media_engine.h"
#include "support_media/in_process_media_hub.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>

#include <QCoroTask>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace kelvara;
namespace media = kelvara::platform::media;

namespace {

// Times how long two consumers of room events take to reach the same end state: the meeting holder
// and a small hand-written model. Each run builds a fresh Meeting, attaches one consumer, then
// lets timeUntil replay the joins and turn the event loop until that consumer's lists are
// complete. The consumer has to be attached before the replay, as the model learns of peers
// through events alone. Everything runs in one process, with the in-process hub in place of a
// network.
const QString kRoom = u"bench"_s;

// A signed-out session for the error mapper's constructor. Its coroutines finish at once without
// waiting on anything, and a refresh yields a default outcome.
class NoSession final : public protocol::SessionAuthority {
public:
    [[nodiscard]] SessionKind sessionKind() const override { return SessionKind::SignedOut; }
    QCoro::Task<RefreshOutcome> refreshTokens() override { co_return RefreshOutcome{}; }
    QCoro::Task<> signOut(bool) override { co_return; }
};

// The holder's lists kept by hand: each participant decoded once per text and moved between
// the lists it belongs to.
class IncrementalLists : public QObject {
public:
    explicit IncrementalLists(media::MediaRoom &room)
    {
        connect(&room, &media::MediaRoom::eventOccurred, this, [this](const media::RoomEvent &e) {
            if (const auto *joined = std::get_if<media::ParticipantConnected>(&e))
                update(joined->participant);
            else if (const auto *changed = std::get_if<media::ParticipantMetadataChanged>(&e))
                update(changed->participant);
        });
    }
    [[nodiscard]] qsizetype raisedHands() const { return m_handRaised.size(); }

private:
    struct Entry {
        QString text;
        models::ParticipantWithMeta withMeta;
    };
    using List = QList<models::ParticipantWithMeta>;

    // The first match wins, so a participant is in exactly one list: waiting comes before a raised
    // hand, and a raised hand before the moderator role. A moderator with a raised hand is
    // therefore found in m_handRaised.
    List &listOf(const models::ParticipantMeta &meta)
    {
        if (meta.waiting)
            return m_waiting;
        if (meta.handRaisedTS)
            return m_handRaised;
        return room::isModerator(meta) ? m_moderators : m_active;
    }

    void update(const media::ParticipantPtr &participant)
    {
        // A repeated event with unchanged text ends here, before any decoding. Text that cannot be
        // decoded also changes nothing: the participant stays in its earlier list with its earlier
        // entry.
        auto found = m_entries.find(participant->sid);
        if (found != m_entries.end() && found->text == participant->metadata)
            return;
        const auto meta = room::readParticipantMeta(participant->metadata);
        if (!meta)
            return;
        const models::ParticipantWithMeta next{models::MediaParticipant(participant), *meta};
        if (found != m_entries.end()) {
            // The old list is found from the stored metadata, so this has to come before the entry
            // is overwritten. When peer0 raises its hand, it is removed from the list its join put
            // it in and then appended to m_handRaised.
            List &old = listOf(found->withMeta.participantMeta);
            old.removeIf([&](const auto &p) { return p.participant == next.participant; });
            m_remote[m_index.value(participant->sid)] = *meta;
            found->text = participant->metadata;
            found->withMeta = next;
        } else {
            // The position is the size before the append: the first participant gets 0, the next
            // 1. Nothing is removed from m_remote, so a stored position stays valid for later
            // changes.
            m_index.insert(participant->sid, m_remote.size());
            m_remote.append(*meta);
            m_entries.insert(participant->sid, {participant->metadata, next});
        }
        listOf(*meta).append(next);
    }

    QHash<QString, Entry> m_entries;
    QHash<QString, qsizetype> m_index;
    QList<models::ParticipantMeta> m_remote;
    List m_waiting, m_handRaised, m_moderators, m_active;
};

// A room of its own for each run, with one connected local participant and no peers yet. The hub
// is declared before the engine that refers to it, and the room last, so they are destroyed in the
// opposite order.
struct Meeting {
    Meeting()
    {
        const QString token =
            hub.issueToken({kRoom, u"me"_s, u"me"_s, uR"({"displayName":"Me"})"_s});
        room = engine.createRoom({});
        if (!QCoro::waitFor(room->connect(QUrl(u"inproc:"_s), token)))
            qFatal("meeting_refresh: the in-process room did not connect");
    }
    // Joins of `count` peers, each then raising its hand; spread: each join in a turn of the
    // event loop of its own, as joins over a network come.
    void replay(int count, bool spread)
    {
        for (int i = 0; i < count; ++i) {
            // Runs what the previous join left in the event queue before the next one is made.
            // Without it, all joins are issued back to back and queued work waits for the loop in
            // timeUntil.
            if (spread)
                QCoreApplication::processEvents(QEventLoop::AllEvents);
            const QString id = u"peer%1"_s.arg(i);
            // Left without its closing brace on purpose, so that both texts can be built from it:
            // the join adds '}', and the raised hand adds its field and then the brace. The two
            // texts differ, so the model decodes twice per peer.
            const QString name = uR"({"displayName":"Peer )"_s + QString::number(i) + u'"';
            media::TrackInfo camera{
                {}, u"camera"_s, media::TrackKind::Video, media::TrackSource::Camera, false, {}};
            hub.addSyntheticParticipant(kRoom, {{}, id, id, name + u'}', {camera}});
            hub.setParticipantMetadata(kRoom, id, name + uR"(,"handRaisedTS":1700000000})"_s);
        }
    }

    media::InProcessMediaHub hub;
    media::InProcessMediaEngine engine{hub};
    std::shared_ptr<media::MediaRoom> room;
};

// Milliseconds from the first join until `converged`.
double timeUntil(Meeting &meeting, int count, bool spread, const std::function<bool()> &converged)
{
    // The clock covers the replay as well as the event loop turns after it. The condition is
    // tested before each turn, so a consumer that is done when the replay returns needs no further
    // turn. Past 60 seconds the program aborts instead of reporting a time.
    QElapsedTimer timer;
    timer.start();
    meeting.replay(count, spread);
    while (!converged()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (timer.elapsed() > 60000)
            qFatal("meeting_refresh: the lists did not converge");
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

using kelvara::bench::median;

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Text that is not a number converts to 0, so both "0" and "abc" give one run.
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 11;

    // Each object here is used by the next, so the declaration order also keeps them alive long
    // enough: the repository goes before the mapper, and the mapper before the clients and the
    // session. They are shared by all runs and built outside the timed part.
    protocol::GrpcChannelClients clients;
    NoSession session;
    protocol::GrpcServerErrorMapper calls(clients, session);
    protocol::InMemoryEventLogSink log;
    protocol::GrpcRoomRepository r(calls, log);
    const auto useCases = kelvara::testing::meetingRoomUseCasesOver(r);

    std::printf("%-8s %-6s %12s %12s %8s\n", "arrival", "joins", "holder ms", "model ms", "ratio");
    for (const bool spread : {false, true})
        for (const int count : {10, 50, 150}) {
            std::vector<double> holder, model;
            for (int run = 0; run < runs; ++run) {
                {
                    Meeting meeting;
                    // Declared after the meeting, so the holder is destroyed while its room still
                    // exists.
                    room::MeetingRoomBloc bloc(useCases);
                    bloc.add(models::meeting_room_event::Started{
                        models::MeetingRoomHandle(meeting.room)});
                    // Raising a hand is the last thing each peer does, so a full list means each
                    // join and change has been taken in. For 10 peers the holder needs 10 raised
                    // hands and 11 participant tracks.
                    holder.push_back(timeUntil(meeting, count, spread, [&] {
                        return bloc.state().lists.handRaisedParticipantsListTile.size() == count &&
                               bloc.state().tiles.participantTracks.size() == count + 1;
                    }));
                }
                {
                    Meeting meeting;
                    IncrementalLists lists(*meeting.room);
                    model.push_back(timeUntil(meeting, count, spread,
                                              [&] { return lists.raisedHands() == count; }));
                }
            }
            // A ratio above 1 means the holder took longer than the model: 6 ms against 4 ms
            // prints 1.50.
            const double h = median(holder), m = median(model);
            std::printf("%-8s %-6d %12.2f %12.2f %8.2f\n", spread ? "spread" : "burst", count, h, m,
                        h / m);
        }
    return 0;
}
